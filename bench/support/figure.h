#pragma once
// A figure of a benchmark's table, or "-" when it is not known.
#include <cstdio>
#include <string>

namespace bench {

inline std::string figure(const char* format, double value, bool known) {
  if (!known) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace bench
