/*
 * Centres a window in the free area of its screen, shrinking it first if it does not fit.
 */
#include "app/dialogs/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace QZR {

// A 2000x600 window in a 1920x1040 room at the origin becomes 1920x600 at (0, 220).
QRect centredWithin(QSize window, const QRect& room) {
  QRect placed(QPoint(0, 0), window.boundedTo(room.size()));
  placed.moveCenter(room.center());
  return placed;
}

void placeCentredOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect placed = centredWithin(window.size(), screen->availableGeometry());
  if (placed.size() != window.size()) {
    // A fixed size would refuse the smaller one.
    window.setMinimumSize(placed.size());
    window.setMaximumSize(placed.size());
  }
  window.setGeometry(placed);
}

}  // namespace QZR
