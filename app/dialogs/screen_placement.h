#pragma once
// Placing fixed-size windows on the screen they open on.
#include <QRect>
#include <QSize>

class QWidget;

namespace QZR {

// The window's size cut down to the room it has, then centred in that room.
QRect centredWithin(QSize window, const QRect& room);

// Places the window so by the available geometry of its screen.
void placeCentredOnScreen(QWidget& window);

}  // namespace QZR
