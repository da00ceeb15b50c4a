/*
 * Paints a mock window into a pixmap of the asked size: grey backdrop, framed body, title bar,
 * then the rows from top to bottom. Nothing is kept between calls; row positions follow from the
 * size and the number of rows, and `highlighted` holds indices into `rows`.
 */
#include "app/dialogs/window_sketch.h"

#include <QPainter>

namespace QZR {
namespace {

constexpr int kTitleHeight = 26;
constexpr int kRowGap = 6;

}  // namespace

QPixmap drawWindowSketch(const WindowSketch& sketch, QSize size) {
  QPixmap picture(size);
  picture.fill(QColor(105, 105, 105));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF window(size.width() * 0.1, 8, size.width() * 0.8, size.height() - 16);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(236, 236, 236));
  painter.drawRect(window);
  painter.setBrush(QColor(60, 90, 150));
  painter.drawRect(QRectF(window.topLeft(), QSizeF(window.width(), kTitleHeight)));
  painter.setPen(Qt::white);
  painter.drawText(QRectF(window.left() + 8, window.top(), window.width() - 16, kTitleHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, sketch.title);

  const int count = static_cast<int>(sketch.rows.size());
  // Leaves before `room / count` would divide by zero.
  if (count == 0) return picture;
  const double room = window.height() - kTitleHeight - kRowGap;
  // Rows share the height left under the title, up to 32 pixels each. At a size 200 high, `room`
  // is 152: eight rows get 152 / 8 - 6 = 13, three stop at 32.
  const double rowHeight = std::min(32.0, room / count - kRowGap);
  double top = window.top() + kTitleHeight + kRowGap;
  for (int i = 0; i < count; ++i) {
    const QRectF row(window.left() + 10, top, window.width() - 20, rowHeight);
    const bool picked = sketch.highlighted.contains(i);
    painter.setPen(picked ? QPen(Qt::red, 3) : QPen(Qt::darkGray, 1));
    painter.setBrush(picked ? QColor(255, 236, 160) : QColor(250, 250, 250));
    painter.drawRect(row);
    painter.setPen(Qt::black);
    painter.drawText(row.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, sketch.rows[i]);
    top += rowHeight + kRowGap;
  }
  return picture;
}

}  // namespace QZR
