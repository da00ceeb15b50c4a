#pragma once
// Matrices and comparisons shared by the eigen solver tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace eigentest {

// A 1-based flat symmetric n x n matrix with entries uniform in [-1, 1).
inline std::vector<double> randomSymmetric(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  const std::size_t w = n + 1;
  std::vector<double> a(w * w, 0.0);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= i; ++j)
      a[i * w + j] = a[j * w + i] = static_cast<double>(engine() >> 11) * 0x1.0p-52 - 1.0;
  return a;
}

inline double largestMagnitude(const std::vector<double>& d, std::size_t n) {
  double m = 0.0;
  for (std::size_t i = 1; i <= n; ++i) m = std::max(m, std::fabs(d[i]));
  return m;
}

// Calls visit(begin, end) for every cluster [begin, end) of the ascending
// values[1..n] whose neighbours are closer than `gap`.
template <typename Visit>
void forEachCluster(const std::vector<double>& values, std::size_t n, double gap, Visit visit) {
  std::size_t begin = 1;
  while (begin <= n) {
    std::size_t end = begin + 1;
    while (end <= n && values[end] - values[end - 1] < gap) ++end;
    visit(begin, end);
    begin = end;
  }
}

// The largest distance between the column spaces of two solutions with
// ascending eigenvalues: for every column k of v, the norm of its part
// outside the span of its cluster's columns in u.
inline double subspaceDistance(const std::vector<double>& u, const std::vector<double>& v,
                               const std::vector<double>& values, std::size_t n, double gap) {
  const std::size_t w = n + 1;
  double worst = 0.0;
  forEachCluster(values, n, gap, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      std::vector<double> dots(end - begin, 0.0);
      for (std::size_t c = begin; c < end; ++c)
        for (std::size_t r = 1; r <= n; ++r) dots[c - begin] += u[r * w + c] * v[r * w + k];
      double outside = 0.0;
      for (std::size_t r = 1; r <= n; ++r) {
        double x = v[r * w + k];
        for (std::size_t c = begin; c < end; ++c) x -= dots[c - begin] * u[r * w + c];
        outside += x * x;
      }
      worst = std::max(worst, std::sqrt(outside));
    }
  });
  return worst;
}

}  // namespace eigentest
