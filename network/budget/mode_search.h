#pragma once
// The timing search of the mode budget: how many modes one modal response
// step can sum within the time limit on this machine.
#include <functional>

namespace network {

// A step that takes this long or longer is too slow.
constexpr double kModalStepLimitMs = 60.0;

// Times `hi` modes, then halves the bracket (lo, hi) after every timing: a
// step fast enough moves the count up by half the bracket, never past cap; a
// step too slow moves it down to the bracket's middle. Ends when the bracket
// is one wide (or the count can grow no further) and returns its upper end.
// An empty bracket (hi, capped, <= lo) times nothing and returns 0.
int searchModeCount(int lo, int hi, int cap, const std::function<double(int modes)>& stepMilliseconds);

}  // namespace network
