#include "math/eig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eigen_test_support.h"
#include "math/diagonal_symmetric.h"

namespace {

TEST(Eig, DiagonalMatrixComesOutDescendingWithLaterTiesFirst) {
  std::vector<double> a = {2, 0, 0, 0, 1, 0, 0, 0, 1}, values(3), vectors(9, -5.0);
  EIG::solve(a.data(), 3, values.data(), vectors.data());
  EXPECT_EQ(values, (std::vector<double>{2, 1, 1}));
  // Column k of vectors belongs to values[k]: e1, then e3 (the later of the
  // tied 1s is taken first), then e2.
  EXPECT_EQ(vectors, (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(a, (std::vector<double>{2, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// The Jacobi solver and the Householder-QL solver must find the same
// spectrum; the Jacobi input keeps its diagonal and lower triangle.
TEST(Eig, AgreesWithTheHouseholderSolver) {
  const std::size_t n = 40, w = n + 1;
  std::vector<double> flat = eigentest::randomSymmetric(n, 31), dense(n * n), values(n), vectors(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) dense[i * n + j] = flat[(i + 1) * w + j + 1];
  const std::vector<double> input = dense;
  EIG::solve(dense.data(), static_cast<int>(n), values.data(), vectors.data());
  std::vector<double> d(w), e(w);
  ASSERT_TRUE(DiagonalSymmetric::solve(flat.data(), static_cast<int>(n), d.data(), e.data()));
  for (std::size_t k = 0; k < n; ++k) EXPECT_NEAR(values[k], d[n - k], 1e-12) << k;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j <= i; ++j) EXPECT_EQ(dense[i * n + j], input[i * n + j]);
  // Each column is an eigenvector to the single-precision threshold at which
  // the sweeps stop rotating (about 1e-9 of the diagonal here).
  for (std::size_t k = 0; k < n; ++k) {
    double residual = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      double av = 0.0;
      for (std::size_t j = 0; j < n; ++j) av += input[i * n + j] * vectors[j * n + k];
      residual = std::max(residual, std::fabs(av - values[k] * vectors[i * n + k]));
    }
    EXPECT_LT(residual, 1e-8) << k;
  }
}

}  // namespace
