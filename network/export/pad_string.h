#pragma once
// The eight-character coordinate fields of the C-alpha export (PDB columns
// 31-38, 39-46, 47-54): the integer part right-aligned in four characters,
// the point, and the first three fraction digits, cut and not rounded.
#include <string>

namespace network {

// The float with at most seven significant digits, a point as decimal
// separator and no exponent: 12.5 gives "12.5", 3.0 gives "3".
std::string numberText(float value);

}  // namespace network

// "12.5" gives "  12.5  ", "-3.25" gives "  -3.25 ", "3" gives "   3.   ";
// an integer part of four or more characters is taken as it is.
std::string padString(const std::string& numberText);
