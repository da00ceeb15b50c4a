/*
 * Turns a float into plain decimal text and fits that text into a coordinate field of the export.
 * numberText runs first and rounds to seven significant digits; padString then only pads or cuts
 * the result.
 */
#include "network/export/pad_string.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace network {

std::string numberText(float value) {
  char scientific[32];
  // Negative zero equals 0.0f too, so it never prints a sign.
  if (value == 0.0f) return "0";
  if (!std::isfinite(value)) {
    std::snprintf(scientific, sizeof scientific, "%g", double(value));
    return scientific;
  }
  // Seven significant digits d.dddddd and the decimal exponent after rounding;
  // the point is then put in place among them, padding with zeros.
  std::snprintf(scientific, sizeof scientific, "%.6e", std::fabs(double(value)));
  // Skips the point at index 1: 12.5 prints as 1.250000e+01, giving digits 1250000 and exponent 1,
  // so two digits go before the point.
  const std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 6);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  std::string integer, fraction;
  if (exponent < 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent >= 6) {
    integer = digits + std::string(static_cast<std::size_t>(exponent - 6), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  // With nothing but zeros the search gives npos, and npos + 1 is 0, so the whole fraction goes.
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return (value < 0.0f ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace network

std::string padString(const std::string& numberText) {
  constexpr std::size_t kIntegerColumns = 4;
  const std::size_t point = numberText.find('.');
  std::string integer = numberText.substr(0, point);
  // Leaves at most seven characters below, so the digit count cannot wrap under zero.
  if (integer.size() >= network::kCoordinateColumns) return integer;
  if (integer.size() < kIntegerColumns) integer.insert(0, kIntegerColumns - integer.size(), ' ');
  // Whatever the point leaves of the field, cut and not rounded.
  const std::size_t digits = network::kCoordinateColumns - 1 - integer.size();
  std::string fraction = point == std::string::npos ? std::string() : numberText.substr(point + 1, digits);
  fraction.resize(digits, ' ');
  return integer + "." + fraction;
}
