/*
 * Forwards counter and frequency reads to the installed clock through one atomic pointer, which
 * starts at the steady clock. The two are loaded separately, so an interval's readings and its
 * frequency must come from the same installed clock.
 */
#include "platform/system/clock.h"

#include <atomic>
#include <chrono>

namespace sys {
namespace {

class SteadyClock final : public Clock {
 public:
  std::int64_t counter() override {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
  }
  // A tick is a nanosecond: 2,500,000 ticks are 2.5 ms.
  std::int64_t frequency() override { return 1'000'000'000; }
};

SteadyClock steadyClock;
std::atomic<Clock*> installed{&steadyClock};

}  // namespace

std::int64_t performanceCounter() { return installed.load()->counter(); }
std::int64_t performanceFrequency() { return installed.load()->frequency(); }
void setClock(Clock* clock) { installed.store(clock ? clock : &steadyClock); }

}  // namespace sys
