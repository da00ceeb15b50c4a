/*
 * Divides the work by the share per thread, rounding down, so 1.9 shares still stay on one thread.
 */
#include "math/parallel_work.h"

#include <omp.h>

#include <algorithm>

namespace parallel {

int threadsFor(std::size_t work, std::size_t perThread, std::size_t most) {
  const std::size_t limit = std::min<std::size_t>(most, static_cast<std::size_t>(std::max(1, omp_get_max_threads())));
  return static_cast<int>(std::clamp<std::size_t>(work / std::max<std::size_t>(perThread, 1), 1, limit));
}

}  // namespace parallel
