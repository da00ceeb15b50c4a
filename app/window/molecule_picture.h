#pragma once
// The program's own picture of a small elastic network (nodes on a chain
// with springs between near neighbours), drawn by code: the window icon,
// the Open item's picture and the welcome panel's picture.
#include <QPixmap>
#include <QSize>

namespace QZR {

QPixmap drawMoleculePicture(QSize size, bool withTitle);

}  // namespace QZR
