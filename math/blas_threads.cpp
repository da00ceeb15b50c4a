/*
 * Picks a thread count from the size of the work and holds OpenBLAS to a requested count for one
 * scope.
 */
#include "math/blas_threads.h"

#include <cblas.h>
#include <omp.h>

#include <algorithm>

#include "math/parallel_work.h"

namespace {

constexpr std::size_t kProductWorkPerThread = std::size_t{1} << 26;

}  // namespace

int blasProductThreads(std::size_t multiplyAdds) {
  return parallel::threadsFor(multiplyAdds, kProductWorkPerThread);
}

BlasThreads::BlasThreads(int count) : ompLimit_(omp_get_max_threads()) {
  // A count of zero or below becomes one, and one above the saved limit is cut to it.
  openblas_set_num_threads(std::clamp(count, 1, std::max(1, ompLimit_)));
}

BlasThreads::~BlasThreads() {
  openblas_set_num_threads(ompLimit_);
  omp_set_num_threads(ompLimit_);
}
