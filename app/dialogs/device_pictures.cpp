/*
 * Paints a schematic haptic device on a grey background with a caption strip below it. The device
 * kind is first mapped to a colour, an arm length and a caption; then one of two painters draws
 * the body, either a jointed arm with a stylus or a round body with a ball grip. Main positions
 * scale with the picture, while line widths, button dots and grip sizes are fixed pixels, so a
 * very small picture gets crowded.
 */
#include "app/dialogs/device_pictures.h"

#include <QPainter>
#include <algorithm>

namespace QZR {
namespace {

// What differs between the kinds; the shapes themselves are in the two draw functions.
struct Look {
  QColor body;
  double armLength;  // share of the picture height
  QString caption;
};

Look lookOf(DevicePicture device) {
  switch (device) {
    case DevicePicture::Omni:
      return {QColor(70, 110, 170), 0.45, QStringLiteral("Stylus: front button pulls, back button rotates")};
    case DevicePicture::Desktop:
      return {QColor(90, 90, 100), 0.40, QStringLiteral("Stylus: front button pulls")};
    case DevicePicture::Premium:
      return {QColor(60, 60, 70), 0.55, QStringLiteral("Stylus: front button pulls")};
    // Leaves the switch for the return below, which also serves a value outside the enum. Its arm
    // length of 0.0 is not used, because drawFalcon takes no Look.
    case DevicePicture::Falcon:
      break;
  }
  return {QColor(40, 40, 45), 0.0, QStringLiteral("Grip: button one pulls, button two rotates")};
}

// A base with a jointed arm ending in a pen-shaped stylus.
void drawArmDevice(QPainter& painter, const QRectF& area, const Look& look) {
  // For an area of 400 by 300 and an arm length of 0.45, the base is at (140, 264), the elbow at
  // (160, 129) and the wrist at (260, 153).
  const QPointF base(area.center().x() - area.width() * 0.15, area.bottom() - area.height() * 0.12);
  const QPointF elbow(base.x() + area.width() * 0.05, base.y() - area.height() * look.armLength);
  const QPointF wrist(elbow.x() + area.width() * 0.25, elbow.y() + area.height() * 0.08);
  painter.setBrush(look.body);
  painter.drawRoundedRect(QRectF(base.x() - 70, base.y() - 10, 140, 40), 10, 10);
  painter.setPen(QPen(look.body, 18, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(base, elbow);
  painter.drawLine(elbow, wrist);
  painter.setPen(QPen(Qt::lightGray, 12, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(wrist, wrist + QPointF(90, 70));
  // Without a pen the button dots get no outline; the wide stylus pen would otherwise swell them.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::red);
  // Both dots sit on the stylus line, which runs from the wrist by (90, 70): one about a third of
  // the way along, the other about three fifths.
  painter.drawEllipse(wrist + QPointF(30, 23), 6, 6);
  painter.setBrush(Qt::yellow);
  painter.drawEllipse(wrist + QPointF(55, 42), 6, 6);
}

// A round body with three parallel arms meeting at a ball grip.
void drawFalcon(QPainter& painter, const QRectF& area) {
  const QPointF body(area.center().x(), area.top() + area.height() * 0.35);
  const QPointF grip(area.center().x(), area.top() + area.height() * 0.72);
  painter.setPen(QPen(Qt::darkGray, 10, Qt::SolidLine, Qt::RoundCap));
  // The arms are painted first so that the body and the ball grip cover their ends. They start 60
  // pixels apart and end 15 apart, since dx is divided by 4 at the grip.
  for (const double dx : {-60.0, 0.0, 60.0}) painter.drawLine(body + QPointF(dx, 20), grip + QPointF(dx / 4, -10));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 40, 45));
  const double bodyRadius = std::min(area.width(), area.height()) * 0.2;
  painter.drawEllipse(body, bodyRadius, bodyRadius);
  painter.setBrush(QColor(200, 200, 210));
  painter.drawEllipse(grip, 34, 34);
  // The four grip buttons, button one on the left.
  double offset = -30;
  for (const QColor colour : {QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::blue)}) {
    painter.setBrush(colour);
    painter.drawEllipse(grip + QPointF(offset, -28), 6, 6);
    // The dots land at -30, -10, 10 and 30, evenly about the grip's centre.
    offset += 20;
  }
}

}  // namespace

QPixmap drawDevicePicture(DevicePicture device, QSize size) {
  QPixmap picture(size);
  // A new pixmap has undefined content, so it is filled before anything is drawn.
  picture.fill(QColor(105, 105, 105));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const Look look = lookOf(device);
  // The lowest 40 pixels are kept for the caption, which is drawn from area.bottom() down.
  const QRectF area(0, 0, size.width(), size.height() - 40);
  if (device == DevicePicture::Falcon) {
    drawFalcon(painter, area);
  } else {
    drawArmDevice(painter, area, look);
  }
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, area.bottom(), size.width(), 40), Qt::AlignCenter, look.caption);
  return picture;
}

}  // namespace QZR
