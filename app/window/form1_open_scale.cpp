// The scaling factor S as the panels show it: a mantissa of 1 or more with
// 3 decimals and a power of ten.
#include <bit>
#include <cmath>
#include <cstdint>

#include "app/window/form1.h"
#include "app/window/general_number.h"

namespace QZR {

void Form1::getSignMantissaExponent(float value, int& sign, int& mantissa, int& exponent) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  sign = (bits & 0x80000000u) != 0 ? -1 : 1;
  exponent = static_cast<int>((bits >> 23) & 0xFFu) - 127;
  mantissa = static_cast<int>((bits & 0x7FFFFFu) | 0x800000u);
}

// Only a positive finite S can be scaled up to 1: zero, negative values and
// the infinities keep an exponent of 0 instead of looping for ever.
void Form1::setDisplayedScale(double S) {
  float s = static_cast<float>(S);
  int e = 0;
  if (std::isfinite(s) && s > 0.0f) {
    while (s < 1.0f) {
      s = static_cast<float>(static_cast<double>(s) * 10.0);
      ++e;
    }
  }
  finalM = roundHalfEven(static_cast<double>(s), 3);
  N = -e;
}

}  // namespace QZR
