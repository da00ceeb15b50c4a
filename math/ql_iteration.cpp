// Implicit-shift QL iteration on the tridiagonal form. The scalar recurrence
// on d and e runs on one thread exactly as written; the eigenvector updates it
// implies are recorded sweep by sweep and applied in batches on all cores
// (see givens_sweeps.h), which leaves every element of z with the same
// operations in the same order as rotating z inside the sweep.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "math/diagonal_symmetric.h"
#include "math/flat_square.h"
#include "math/givens_sweeps.h"
#include "platform/console/console.h"

namespace {

// The warning line of an eigenvalue that keeps iterating.
constexpr int kSlowEigenvalueSweeps = 3000;

// A converging QL iteration takes one to two sweeps per eigenvalue, LAPACK
// allows 30 per eigenvalue for the whole matrix. The floor keeps room for a
// small matrix to reach the slow-eigenvalue warning and as many sweeps again.
std::size_t sweepLimit(std::size_t n) {
  return std::max<std::size_t>(30 * n, 2 * kSlowEigenvalueSweeps);
}

bool finiteTridiagonal(const double* d, const double* e, std::size_t n) {
  for (std::size_t i = 1; i <= n; ++i)
    if (!std::isfinite(d[i])) return false;
  for (std::size_t i = 2; i <= n; ++i)
    if (!std::isfinite(e[i])) return false;
  return true;
}

}  // namespace

bool DiagonalSymmetric::tqli(double* d, double* e, int n, double* z) {
  if (n <= 0) return true;
  const std::size_t N = static_cast<std::size_t>(n);
  // A NaN or an infinity never passes the convergence test, so such input
  // would iterate until the limit for nothing.
  if (!finiteTridiagonal(d, e, N) || !flat_square::allFinite(z, N)) {
    console::line(console::Warning) << "The eigen solver stopped: the matrix holds a value that is not a finite number.";
    return false;
  }
  for (std::size_t i = 2; i <= N; ++i) e[i - 1] = e[i];
  e[N] = 0.0;

  flat_square::transposeInPlace(z, N);
  GivensSweeps rotations(z, N);
  const std::size_t limit = sweepLimit(N);
  std::size_t sweeps = 0;
  bool converged = true;
  for (std::size_t l = 1; l <= N && converged; ++l) {
    int iter = 0;
    for (;;) {
      std::size_t m = l;
      for (; m <= N - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m == l) break;
      if (iter == kSlowEigenvalueSweeps) console::line() << "Too many iterations in tqli";
      ++iter;
      if (sweeps == limit) {
        converged = false;
        break;
      }
      ++sweeps;
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = pythag(g, 1.0);
      g = d[m] - d[l] + e[l] / (g + (g >= 0.0 ? std::fabs(r) : -std::fabs(r)));
      double s = 1.0, c = 1.0, p = 0.0;
      bool split = false;
      rotations.begin(m);
      for (std::size_t i = m - 1; i >= l; --i) {
        const double f = s * e[i];
        const double b = c * e[i];
        e[i + 1] = (r = pythag(f, g));
        if (r == 0.0) {
          // The matrix splits here: restart the search for this eigenvalue.
          d[i + 1] -= p;
          e[m] = 0.0;
          split = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        d[i + 1] = g + (p = s * r);
        g = c * r - b;
        rotations.add(c, s);
      }
      rotations.end();
      if (split) continue;
      d[l] -= p;
      e[l] = g;
      e[m] = 0.0;
    }
  }
  rotations.apply();
  flat_square::transposeInPlace(z, N);
  if (!converged)
    console::line(console::Warning) << "The eigen solver stopped: no convergence after " << sweeps
                                    << " QL iterations.";
  return converged;
}
