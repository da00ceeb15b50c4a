/*
 * Finds a mode count by timing the upper end of a shrinking bracket through a callback.
 */
#include "network/budget/mode_search.h"

#include <algorithm>

namespace network {

int searchModeCount(int lo, int hi, int cap, const std::function<double(int modes)>& stepMilliseconds) {
  hi = std::min(hi, cap);
  if (hi <= lo) return 0;
  while (true) {
    const double milliseconds = stepMilliseconds(hi);
    const int half = (hi - lo) / 2;
    if (lo + 1 == hi) return hi;
    // Here the bracket is at least two wide, so half is at least 1.
    if (milliseconds >= kModalStepLimitMs) {
      hi = lo + half;
    } else {
      if (hi >= cap) return hi;
      lo = hi;
      hi = std::min(hi + half, cap);
    }
  }
}

}  // namespace network
