#pragma once
// Pictures of the kinds of haptic device, drawn by the program itself, that
// show the user where the stylus buttons are.
#include <QPixmap>
#include <QSize>

namespace QZR {

enum class DevicePicture { Omni, Desktop, Premium, Falcon };

QPixmap drawDevicePicture(DevicePicture device, QSize size);

}  // namespace QZR
