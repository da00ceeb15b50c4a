/*
 * Turns numbers into label text through std::to_chars and rounds by scaling up and back.
 */
#include "app/window/general_number.h"

#include <charconv>
#include <cmath>

namespace QZR {
namespace {

template <typename Number>
QString shortest(Number value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return QString::fromLatin1(text, static_cast<int>(result.ptr - text));
}

}  // namespace

QString generalNumber(double value) { return shortest(value); }
QString generalNumber(float value) { return shortest(value); }

double roundHalfEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // nearbyint follows the current rounding mode, to even by default: 0.125 at two decimals becomes
  // 12.5, then 12, then 0.12.
  return std::nearbyint(value * scale) / scale;
}

}  // namespace QZR
