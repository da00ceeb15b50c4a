/*
 * Transposes or checks the used block of a 1-based matrix, sharing rows among threads and leaving
 * row 0 and column 0 alone.
 */
#include "math/flat_square.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "math/parallel_work.h"

namespace flat_square {

void transposeInPlace(double* a, std::size_t n) {
  const std::size_t w = n + 1;
  constexpr std::size_t tile = 32;
  const std::size_t tiles = (n + tile - 1) / tile;
#pragma omp parallel for schedule(dynamic, 1) num_threads(parallel::threadsFor(n * n / 2, parallel::kStreamingPerThread))
  for (std::size_t ti = 0; ti < tiles; ++ti) {
    const std::size_t i0 = 1 + ti * tile, i1 = std::min(n + 1, i0 + tile);
    // Starting at the diagonal tile visits each pair once; a second exchange would undo the first.
    // A pair belongs to the tile row of its smaller index, so threads never touch the same
    // elements.
    for (std::size_t j0 = i0; j0 <= n; j0 += tile) {
      const std::size_t j1 = std::min(n + 1, j0 + tile);
      for (std::size_t i = i0; i < i1; ++i)
        for (std::size_t j = std::max(j0, i + 1); j < j1; ++j) std::swap(a[i * w + j], a[j * w + i]);
    }
  }
}

bool allFinite(const double* a, std::size_t n) {
  const std::size_t w = n + 1;
  // Stays true for n = 0, as there is nothing to reject.
  bool finite = true;
#pragma omp parallel for schedule(static) reduction(&& : finite) num_threads(parallel::threadsFor(n * n, parallel::kStreamingPerThread))
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= n; ++j) finite = finite && std::isfinite(a[i * w + j]);
  return finite;
}

}  // namespace flat_square
