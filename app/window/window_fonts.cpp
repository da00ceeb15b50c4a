/*
 * Builds the window's fonts on request: the family is chosen first, then size and weight are set
 * on it.
 */
#include "app/window/window_fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace QZR {

QFont windowFont(double points, bool bold) {
  static const QString kFamily = QStringLiteral("Lucida Sans Unicode");
  QFont font = QFontDatabase::hasFamily(kFamily) ? QFont(kFamily) : QApplication::font();
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace QZR
