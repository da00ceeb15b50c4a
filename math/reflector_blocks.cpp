#include "math/reflector_blocks.h"

#include <cblas.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "math/blas_threads.h"

namespace symmetric_eigen {
namespace {

constexpr int kReflectorsPerBlock = 256;

// Reflector `first + j` of the block as column j of the m x k matrix v, m
// rows from row first + 1 of the reduced matrix: zero above its unit
// element. A reflector whose scalar is zero is the identity and becomes a
// zero column, which takes it out of the block's product.
void gatherBlock(const double* reduced, std::size_t ld, const double* tau, int first, int k, int m, double* v) {
  const std::size_t rows = static_cast<std::size_t>(m);
  for (int j = 0; j < k; ++j) {
    double* column = v + static_cast<std::size_t>(j) * rows;
    std::fill(column, column + rows, 0.0);
    if (tau[first + j] == 0.0) continue;
    column[j] = 1.0;
    const double* below = reduced + static_cast<std::size_t>(first + j) * ld + static_cast<std::size_t>(first + 1);
    std::copy(below + j + 1, below + rows, column + j + 1);
  }
}

}  // namespace

void applyReduction(const double* reduced, int ldReduced, const double* tau, int n, double* c, int columns, int ldc) {
  const int reflectors = n - 1;
  if (reflectors <= 0 || columns <= 0) return;
  const std::size_t width = static_cast<std::size_t>(std::min(kReflectorsPerBlock, reflectors));
  std::vector<double> v(static_cast<std::size_t>(n) * width), factor(width * width),
      products(width * static_cast<std::size_t>(columns));
  // Q C = H(1) (H(2) (... C)): the last block first.
  for (int first = (reflectors - 1) / kReflectorsPerBlock * kReflectorsPerBlock; first >= 0;
       first -= kReflectorsPerBlock) {
    const int k = std::min(kReflectorsPerBlock, reflectors - first), m = n - first - 1;
    double* const rows = c + first + 1;
    gatherBlock(reduced, static_cast<std::size_t>(ldReduced), tau, first, k, m, v.data());
    const std::size_t work =
        static_cast<std::size_t>(m) * static_cast<std::size_t>(k) * static_cast<std::size_t>(columns);
    BlasThreads threads(blasProductThreads(work));
    cblas_dsyrk(CblasColMajor, CblasUpper, CblasTrans, k, m, 1.0, v.data(), m, 0.0, factor.data(), k);
    for (int j = 0; j < k; ++j)
      factor[static_cast<std::size_t>(j) * (k + 1)] = tau[first + j] == 0.0 ? 1.0 : 1.0 / tau[first + j];
    cblas_dgemm(CblasColMajor, CblasTrans, CblasNoTrans, k, columns, m, 1.0, v.data(), m, rows, ldc, 0.0,
                products.data(), k);
    cblas_dtrsm(CblasColMajor, CblasLeft, CblasUpper, CblasNoTrans, CblasNonUnit, k, columns, 1.0, factor.data(), k,
                products.data(), k);
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, columns, k, -1.0, v.data(), m, products.data(), k, 1.0,
                rows, ldc);
  }
}

}  // namespace symmetric_eigen
