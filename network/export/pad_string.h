#pragma once
// The eight-character coordinate fields of the C-alpha export (PDB columns
// 31-38, 39-46, 47-54): the integer part right-aligned in four characters,
// the point, and the first three fraction digits, cut and not rounded;
// wider integer parts give up fraction digits to keep the eight columns.
#include <cstddef>
#include <string>

namespace network {

// The width of each coordinate field.
constexpr std::size_t kCoordinateColumns = 8;

// The float with at most seven significant digits, a point as decimal
// separator and no exponent: 12.5 gives "12.5", 3.0 gives "3".
std::string numberText(float value);

}  // namespace network

// "12.5" gives "  12.5  ", "-3.25" gives "  -3.25 ", "3" gives "   3.   ".
// An integer part of five to seven characters keeps the field at eight by
// fewer fraction digits ("-1234.5" gives "-1234.5 ", "12345.678" gives
// "12345.67"), one of eight is the whole field ("12345680"); a longer one
// is taken as it is, wider than the field.
std::string padString(const std::string& numberText);
