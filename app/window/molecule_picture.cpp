/*
 * Paints a fixed chain of nodes into a new pixmap. The nodes are laid out in a unit square and
 * scaled to the largest centred square that fits the requested size. Springs go first, then the
 * chain, then the nodes, so each layer covers the line ends beneath it.
 */
#include "app/window/molecule_picture.h"

#include <QPainter>
#include <QPointF>
#include <QVector>
#include <cmath>

#include "app/window/window_fonts.h"

namespace QZR {
namespace {

constexpr int kNodes = 14;
constexpr double kSpringReach = 0.42;  // as a share of the picture's width

// Nodes along a flattened helix that fills the unit square.
QVector<QPointF> chainNodes() {
  QVector<QPointF> nodes;
  for (int i = 0; i < kNodes; ++i) {
    // Dividing by kNodes - 1 makes t reach both 0 and 1, so x runs from 0.12 to 0.88 over one and
    // a half sine waves.
    const double t = static_cast<double>(i) / (kNodes - 1);
    nodes.append(QPointF(0.12 + 0.76 * t, 0.5 + 0.32 * std::sin(t * 3.0 * 3.14159265358979323846)));
  }
  return nodes;
}

}  // namespace

QPixmap drawMoleculePicture(QSize size, bool withTitle) {
  QPixmap picture(size);
  picture.fill(withTitle ? QColor(105, 105, 105) : QColor(Qt::transparent));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(size.width(), size.height());
  // A 200 by 100 picture has side 100 and origin (50, 0).
  const QPointF origin((size.width() - side) / 2.0, (size.height() - side) / 2.0);
  const QVector<QPointF> nodes = chainNodes();
  auto at = [&](const QPointF& p) { return origin + p * side; };

  // Pen widths follow the side but have a floor, so small icons keep visible lines: side 48 would
  // give 0.4 and gets 1.
  painter.setPen(QPen(QColor(190, 190, 190), std::max(1.0, side / 120.0)));
  for (int i = 0; i < kNodes; ++i)
    for (int j = i + 2; j < kNodes; ++j)
      if (std::hypot(nodes[i].x() - nodes[j].x(), nodes[i].y() - nodes[j].y()) < kSpringReach / 2)
        painter.drawLine(at(nodes[i]), at(nodes[j]));
  painter.setPen(QPen(QColor(70, 130, 180), std::max(1.5, side / 40.0)));
  for (int i = 0; i + 1 < kNodes; ++i) painter.drawLine(at(nodes[i]), at(nodes[i + 1]));
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < kNodes; ++i) {
    painter.setBrush(i == kNodes / 2 ? QColor(220, 60, 60) : QColor(240, 240, 240));
    painter.drawEllipse(at(nodes[i]), side / 22.0, side / 22.0);
  }
  if (withTitle) {
    painter.setPen(Qt::white);
    painter.setFont(windowFont(side / 12.0, true));
    painter.drawText(QRectF(0, 0, size.width(), side * 0.2), Qt::AlignCenter, QStringLiteral("Corvane ENM"));
  }
  return picture;
}

}  // namespace QZR
