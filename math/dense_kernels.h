#pragma once
// Matrix products for the blocked Householder steps, on all cores. The sum
// over k of each element is formed in vector registers, so results agree
// with a scalar loop to rounding only.
#include <cstddef>

namespace dense {

enum class Update { Assign, Subtract };
// LowerTiles computes only the tiles of C that reach its lower triangle
// (diagonal tiles are computed whole, so part of the upper triangle is
// written too).
enum class Shape { Full, LowerTiles };

// A(i, k) = a[i * aRow + k * aCol]: row-major A has (lda, 1), the transpose of
// a row-major matrix (1, lda).
struct Strided {
  const double* a;
  std::size_t aRow, aCol;
};

// C (M x N, row stride ldc) = A B or C -= A B, with A M x K and B K x N
// row-major (row stride ldb).
void multiply(std::size_t M, std::size_t N, std::size_t K, Strided A, const double* b, std::size_t ldb,
              double* c, std::size_t ldc, Update update, Shape shape = Shape::Full);

}  // namespace dense
