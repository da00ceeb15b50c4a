#pragma once
// A monotonic high-resolution counter with its frequency, used for the
// network timings. Tests replace it with a scripted clock.
#include <cstdint>

namespace sys {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t counter() = 0;
  virtual std::int64_t frequency() = 0;
};

std::int64_t performanceCounter();
std::int64_t performanceFrequency();

// Installs a clock in place of the steady clock; null restores it.
// The caller keeps ownership.
void setClock(Clock* clock);

}  // namespace sys
