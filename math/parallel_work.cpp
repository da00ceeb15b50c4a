#include "math/parallel_work.h"

#include <omp.h>

#include <algorithm>
#include <cstdlib>

namespace parallel {

int threadsFor(std::size_t work, std::size_t perThread, std::size_t most) {
  const std::size_t limit = std::min<std::size_t>(most, static_cast<std::size_t>(std::max(1, omp_get_max_threads())));
  return static_cast<int>(std::clamp<std::size_t>(work / std::max<std::size_t>(perThread, 1), 1, limit));
}

namespace {

// Threads that finish a region early must sleep, not spin: on a machine
// whose cores other programs keep busy, a spinning thread takes the time
// slice of the thread everyone is waiting for (measured: a solve of order
// 1200 took 18 s instead of 0.6 s with the default spinning under load).
// The OpenMP runtime reads its wait policy once, from the environment, when
// it is loaded, before any constructor of the program runs; an entry of the
// executable's pre-initialisation array runs earlier still. A policy the
// user set explicitly is kept.
void preferPassiveWaiting(int, char**, char**) { setenv("OMP_WAIT_POLICY", "PASSIVE", 0); }

}  // namespace

__attribute__((section(".preinit_array"), used)) void (*const passiveWaitingAtStart)(int, char**, char**) =
    preferPassiveWaiting;

}  // namespace parallel
