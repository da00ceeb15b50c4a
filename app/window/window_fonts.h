#pragma once
// The window's fonts: "Lucida Sans Unicode" where it is installed, else the
// desktop's default family at the same size. No font is fetched.
#include <QFont>

namespace QZR {

QFont windowFont(double points, bool bold = false);

}  // namespace QZR
