#pragma once
// The selection sort shared by both eigen solvers: d[1..n] is sorted with the
// columns of the 1-based flat v moved along. `takes(candidate, best)` decides
// whether d[j] replaces the best value found so far; with <= or >= ties go to
// the later index. The column exchanges are recorded and then replayed row by
// row, which moves every element exactly as exchanging whole columns one
// after another would, without walking down columns.
#include <cstddef>
#include <utility>
#include <vector>

#include "math/parallel_work.h"

namespace eigen_sort {

template <typename Takes>
void sortWithColumns(double* d, double* v, int n, Takes takes) {
  if (n < 2) return;
  const std::size_t N = static_cast<std::size_t>(n), w = N + 1;
  std::vector<std::pair<std::size_t, std::size_t>> exchanges;
  for (std::size_t i = 1; i < N; ++i) {
    std::size_t k = i;
    double p = d[i];
    for (std::size_t j = i + 1; j <= N; ++j)
      if (takes(d[j], p)) p = d[k = j];
    if (k != i) {
      d[k] = d[i];
      d[i] = p;
      exchanges.emplace_back(i, k);
    }
  }
  if (exchanges.empty()) return;
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(N * exchanges.size(), parallel::kStreamingPerThread))
  for (std::size_t row = 1; row <= N; ++row) {
    double* r = v + row * w;
    for (const auto& [i, k] : exchanges) std::swap(r[i], r[k]);
  }
}

}  // namespace eigen_sort
