/*
 * Applies 4 x 4 transforms to points and vectors, and transposes and multiplies dense matrices in
 * cache-sized blocks. The two dense routines split their output among OpenMP threads so that each
 * element is written by one thread only, and threadsFor keeps small jobs on the calling thread.
 * The product does its arithmetic through addScaledRow, one stretch of a row at a time.
 */
#include <algorithm>
#include <cstddef>

#include "math/matrix_routines.h"
#include "math/parallel_work.h"
#include "math/target_clones.h"

namespace {

// c[j] += a b[j]: one multiply and one add per element, so any vector width
// gives the same result as the scalar loop.
CORVANE_TARGET_CLONES("avx512f", "avx2", "default")
void addScaledRow(double* __restrict c, const double* __restrict b, double a, std::size_t n) {
#pragma omp simd
  for (std::size_t j = 0; j < n; ++j) c[j] += a * b[j];
}

}  // namespace

// out must not be p: out[0] is stored before p[0] is read again for the second row. The same holds
// for v in MultiplyRotationVector.
void MatrixRoutines<double>::multiplyPoint(const double* p, const double* M, double* out) {
  for (int r = 0; r < 3; ++r) out[r] = M[r] * p[0] + M[4 + r] * p[1] + M[8 + r] * p[2] + M[12 + r];
}

void MatrixRoutines<double>::MultiplyRotationVector(const double* v, const double* M, double* out) {
  for (int r = 0; r < 3; ++r) out[r] = M[r] * v[0] + M[4 + r] * v[1] + M[8 + r] * v[2];
}

void MatrixRoutines<double>::transposeMatrix(const double* src, double* dst, int rows, int cols) {
  if (rows <= 0 || cols <= 0) return;
  const std::size_t R = static_cast<std::size_t>(rows), C = static_cast<std::size_t>(cols);
  constexpr std::size_t tile = 32;
  // Rounds up so that a short last band is kept: 33 rows give 2 bands, the second holding row 32
  // alone.
  const std::size_t tileRows = (R + tile - 1) / tile;
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(R * C, parallel::kStreamingPerThread))
  for (std::size_t t = 0; t < tileRows; ++t) {
    const std::size_t i0 = t * tile, i1 = std::min(R, i0 + tile);
    for (std::size_t j0 = 0; j0 < C; j0 += tile) {
      const std::size_t j1 = std::min(C, j0 + tile);
      for (std::size_t i = i0; i < i1; ++i)
        for (std::size_t j = j0; j < j1; ++j) dst[j * R + i] = src[i * C + j];
    }
  }
}

void MatrixRoutines<double>::matrixMultiply(const double* A, const double* B, double* C, int rowsA,
                                            int colsA, int rowsB, int colsB, int /*rowsC*/,
                                            int colsC) {
  if (rowsA <= 0 || colsB <= 0) return;
  const std::size_t M = static_cast<std::size_t>(rowsA), N = static_cast<std::size_t>(colsB);
  const std::size_t K = rowsB > 0 ? static_cast<std::size_t>(rowsB) : 0;
  // ldc may exceed N, which leaves the rest of each row of C untouched; a smaller one would make
  // rows overlap, even across threads.
  const std::size_t lda = colsA > 0 ? static_cast<std::size_t>(colsA) : 0, ldc = static_cast<std::size_t>(colsC);
  // Each C element is still cleared and then accumulated in ascending k; the
  // blocks only decide which elements are worked on while a piece of B is in
  // cache.
  constexpr std::size_t rowBlock = 16, columnBlock = 512, depthBlock = 128;
  // Each block of 16 rows of C belongs to one thread, and reuses a piece of B of at most 128 x 512
  // doubles, 512 KiB, for all its rows.
  const std::size_t rowBlocks = (M + rowBlock - 1) / rowBlock;
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(M * N * (K + 1), parallel::kProductPerThread))
  for (std::size_t t = 0; t < rowBlocks; ++t) {
    const std::size_t i0 = t * rowBlock, i1 = std::min(M, i0 + rowBlock);
    for (std::size_t j0 = 0; j0 < N; j0 += columnBlock) {
      const std::size_t width = std::min(columnBlock, N - j0);
      // Clearing comes before the loop over k0, so with rowsB of 0 or less C still ends up as
      // zeros.
      for (std::size_t i = i0; i < i1; ++i) std::fill(C + i * ldc + j0, C + i * ldc + j0 + width, 0.0);
      for (std::size_t k0 = 0; k0 < K; k0 += depthBlock) {
        const std::size_t k1 = std::min(K, k0 + depthBlock);
        for (std::size_t i = i0; i < i1; ++i)
          for (std::size_t k = k0; k < k1; ++k)
            addScaledRow(C + i * ldc + j0, B + k * N + j0, A[i * lda + k], width);
      }
    }
  }
}
