#include "network/response/response_product.h"

#include "math/target_clones.h"
#include "math/parallel_work.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <omp.h>

namespace network {
namespace {

// Tile sizes: a register tile of kRows x kCols accumulators, mode blocks of
// kDepth, row panels of kPanelRows. The depth is split into blocks taken in
// increasing order, which keeps each element's summation order.
constexpr std::size_t kRows = 4;
constexpr std::size_t kCols = 8;
constexpr std::size_t kDepth = 256;
constexpr std::size_t kPanelRows = 128;
constexpr std::size_t kAlign = 64;

typedef double Lane4 __attribute__((vector_size(32)));
constexpr std::size_t kLanes = kCols / 4;

struct AlignedFree {
  void operator()(double* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<double[], AlignedFree>;

Buffer alignedBuffer(std::size_t count) {
  const std::size_t bytes = (count * sizeof(double) + kAlign - 1) / kAlign * kAlign;
  auto* p = static_cast<double*>(std::aligned_alloc(kAlign, std::max(bytes, kAlign)));
  if (!p) throw std::bad_alloc();
  return Buffer(p);
}

// tile (kRows x kCols, in/out) += a (depth x kRows) times b (depth x kCols),
// one depth step after the other. Multiplication and addition stay separate
// operations (no contraction), so every instruction set gives the same bits.
CORVANE_TARGET_CLONES("avx2", "default") void multiplyTile(std::size_t depth,
                                                                     const double* a,
                                                                     const double* b,
                                                                     double* tile) {
  Lane4 acc[kRows][kLanes];
  for (std::size_t r = 0; r < kRows; ++r)
    for (std::size_t l = 0; l < kLanes; ++l) std::memcpy(&acc[r][l], tile + r * kCols + 4 * l, 32);
  for (std::size_t k = 0; k < depth; ++k) {
    Lane4 bk[kLanes];
    for (std::size_t l = 0; l < kLanes; ++l) std::memcpy(&bk[l], b + k * kCols + 4 * l, 32);
    for (std::size_t r = 0; r < kRows; ++r) {
      const double ar = a[k * kRows + r];
      const Lane4 av = {ar, ar, ar, ar};
      for (std::size_t l = 0; l < kLanes; ++l) acc[r][l] = acc[r][l] + av * bk[l];
    }
  }
  for (std::size_t r = 0; r < kRows; ++r)
    for (std::size_t l = 0; l < kLanes; ++l) std::memcpy(tile + r * kCols + 4 * l, &acc[r][l], 32);
}

// Columns [k0, k0 + depth) of the modes, packed in strips of kCols columns:
// strip s holds W[k][s kCols + c] at (k - k0) kCols + c, zero past n.
void packModeColumns(const double* modes, std::size_t n, std::size_t k0, std::size_t depth,
                     double* packed) {
  const std::size_t strips = (n + kCols - 1) / kCols;
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(n * depth, parallel::kStreamingPerThread))
  for (std::size_t s = 0; s < strips; ++s) {
    double* strip = packed + s * depth * kCols;
    const std::size_t c0 = s * kCols;
    const std::size_t width = std::min(kCols, n - c0);
    for (std::size_t k = 0; k < depth; ++k) {
      const double* row = modes + (k0 + k) * n + c0;
      double* out = strip + k * kCols;
      for (std::size_t c = 0; c < width; ++c) out[c] = row[c];
      for (std::size_t c = width; c < kCols; ++c) out[c] = 0.0;
    }
  }
}

// The weighted left factor for rows [j0, j0 + rows): strip t holds
// c[k] W[k][j] for j = j0 + t kRows + r at (k - k0) kRows + r, zero past the
// panel.
void packWeightedRows(const double* modes, const double* compliance, std::size_t n,
                      std::size_t k0, std::size_t depth, std::size_t j0, std::size_t rows,
                      double* packed) {
  const std::size_t strips = (rows + kRows - 1) / kRows;
  for (std::size_t t = 0; t < strips; ++t) {
    double* strip = packed + t * depth * kRows;
    const std::size_t first = j0 + t * kRows;
    const std::size_t height = std::min(kRows, j0 + rows - first);
    for (std::size_t k = 0; k < depth; ++k) {
      const double weight = compliance[k0 + k];
      const double* row = modes + (k0 + k) * n + first;
      double* out = strip + k * kRows;
      for (std::size_t r = 0; r < height; ++r) out[r] = weight * row[r];
      for (std::size_t r = height; r < kRows; ++r) out[r] = 0.0;
    }
  }
}

void accumulatePanel(const double* left, const double* right, std::size_t n, std::size_t depth,
                     std::size_t j0, std::size_t rows, bool first, double* response) {
  alignas(kAlign) double tile[kRows * kCols];
  const std::size_t rowStrips = (rows + kRows - 1) / kRows;
  const std::size_t colStrips = (n + kCols - 1) / kCols;
  for (std::size_t s = 0; s < colStrips; ++s) {
    const std::size_t c0 = s * kCols;
    const std::size_t width = std::min(kCols, n - c0);
    for (std::size_t t = 0; t < rowStrips; ++t) {
      const std::size_t r0 = j0 + t * kRows;
      const std::size_t height = std::min(kRows, j0 + rows - r0);
      for (std::size_t r = 0; r < kRows; ++r)
        for (std::size_t c = 0; c < kCols; ++c)
          tile[r * kCols + c] =
              (first || r >= height || c >= width) ? 0.0 : response[(r0 + r) * n + c0 + c];
      multiplyTile(depth, left + t * depth * kRows, right + s * depth * kCols, tile);
      for (std::size_t r = 0; r < height; ++r)
        for (std::size_t c = 0; c < width; ++c) response[(r0 + r) * n + c0 + c] = tile[r * kCols + c];
    }
  }
}

}  // namespace

void buildResponseMatrix(const double* modes, const double* compliance, std::size_t modeRows,
                         std::size_t n, double* response) {
  if (n == 0) return;
  if (modeRows == 0) {
    std::fill(response, response + n * n, 0.0);
    return;
  }
  const std::size_t colStrips = (n + kCols - 1) / kCols;
  const std::size_t panels = (n + kPanelRows - 1) / kPanelRows;
  const std::size_t maxDepth = std::min(kDepth, modeRows);
  const std::size_t threads = static_cast<std::size_t>(parallel::threadsFor(n * n * maxDepth, parallel::kProductPerThread));
  Buffer right = alignedBuffer(colStrips * kCols * maxDepth);
  Buffer left = alignedBuffer(threads * kPanelRows * maxDepth);
  for (std::size_t k0 = 0; k0 < modeRows; k0 += kDepth) {
    const std::size_t depth = std::min(kDepth, modeRows - k0);
    packModeColumns(modes, n, k0, depth, right.get());
#pragma omp parallel num_threads(threads)
    {
      double* own = left.get() + static_cast<std::size_t>(omp_get_thread_num()) * kPanelRows * maxDepth;
#pragma omp for schedule(dynamic)
      for (std::size_t p = 0; p < panels; ++p) {
        const std::size_t j0 = p * kPanelRows;
        const std::size_t rows = std::min(kPanelRows, n - j0);
        packWeightedRows(modes, compliance, n, k0, depth, j0, rows, own);
        accumulatePanel(own, right.get(), n, depth, j0, rows, k0 == 0, response);
      }
    }
  }
}

}  // namespace network
