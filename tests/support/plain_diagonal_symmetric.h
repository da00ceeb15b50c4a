/*
 * Works in three steps on the caller's arrays: tred2() reduces the matrix to tridiagonal form and
 * leaves the accumulated transformation in its place, tqli() turns that into eigenvalues in d and
 * eigenvectors in the columns, and eigsrt() orders both. Indices start at 1, so vectors need n + 1
 * elements and matrices (n + 1)^2, with element (i, j) at i (n + 1) + j.
 */
#pragma once
// The symmetric eigen solver written the plain way: one loop nest per step,
// single-threaded, in the textbook order of operations. The tests compare the
// fast solver against it (bit for bit where the fast one keeps every
// element's operation order) and the benchmark times it. Only for matrices
// that converge: it has no iteration limit.
#include <cmath>
#include <cstddef>

namespace plain {

// Computes sqrt(a^2 + b^2) with the larger magnitude factored out, so the squares cannot overflow:
// for 3 and 4, 4 * sqrt(1 + 0.75^2) = 5.
inline double pythag(double a, double b) {
  const double absa = std::fabs(a), absb = std::fabs(b);
  if (absa > absb) {
    const double ratio = absb / absa;
    return absa * std::sqrt(1.0 + ratio * ratio);
  }
  if (absb == 0.0) return 0.0;
  const double ratio = absa / absb;
  return absb * std::sqrt(1.0 + ratio * ratio);
}

// Householder reduction from the last row up. It reads the input's lower triangle only; the upper
// one stores vectors for the second pass. The diagonal ends in d and the subdiagonal in e[2..n].
inline void tred2(double* a, int n, double* d, double* e) {
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  auto A = [&](int i, int j) -> double& { return a[i * w + j]; };
  for (int i = n; i >= 2; --i) {
    const int l = i - 1;
    double h = 0.0, scale = 0.0;
    if (l > 1) {
      for (int k = 1; k <= l; ++k) scale += std::fabs(A(i, k));
      // Nothing to eliminate: h stays 0, which tells the second pass to skip this row.
      if (scale == 0.0) {
        e[i] = A(i, l);
      } else {
        for (int k = 1; k <= l; ++k) {
          A(i, k) /= scale;
          h += A(i, k) * A(i, k);
        }
        double f = A(i, l);
        // The sign is opposite to f, so f - g does not cancel. A row (3, 4) gives e[i] = -5.
        double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        e[i] = scale * g;
        h -= f * g;
        A(i, l) = f - g;
        f = 0.0;
        for (int j = 1; j <= l; ++j) {
          A(j, i) = A(i, j) / h;
          g = 0.0;
          for (int k = 1; k <= j; ++k) g += A(j, k) * A(i, k);
          for (int k = j + 1; k <= l; ++k) g += A(k, j) * A(i, k);
          e[j] = g / h;
          f += e[j] * A(i, j);
        }
        const double hh = f / (h + h);
        for (int j = 1; j <= l; ++j) {
          f = A(i, j);
          // e[j] must be updated before the inner loop, which reads e[k] up to k = j.
          e[j] = g = e[j] - hh * f;
          for (int k = 1; k <= j; ++k) A(j, k) -= (f * e[k] + g * A(i, k));
        }
      }
    } else {
      e[i] = A(i, l);
    }
    d[i] = h;
  }
  d[1] = 0.0;
  e[1] = 0.0;
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    // Here d[i] still holds h from the first pass; it takes the diagonal element only afterwards.
    if (d[i] != 0.0) {
      for (int j = 1; j <= l; ++j) {
        double g = 0.0;
        for (int k = 1; k <= l; ++k) g += A(i, k) * A(k, j);
        for (int k = 1; k <= l; ++k) A(k, j) -= g * A(k, i);
      }
    }
    d[i] = A(i, i);
    A(i, i) = 1.0;
    for (int j = 1; j <= l; ++j) A(j, i) = A(i, j) = 0.0;
  }
}

inline void tqli(double* d, double* e, int n, double* z) {
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  auto Z = [&](int i, int j) -> double& { return z[i * w + j]; };
  // Shifts e down so that e[i] couples d[i] and d[i + 1].
  for (int i = 2; i <= n; ++i) e[i - 1] = e[i];
  e[n] = 0.0;
  for (int l = 1; l <= n; ++l) {
    int m;
    do {
      for (m = l; m <= n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        // The coupling is negligible once adding it no longer changes the sum in floating point.
        // Finding m == l means d[l] has converged.
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m != l) {
        double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
        double r = pythag(g, 1.0);
        g = d[m] - d[l] + e[l] / (g + (g >= 0.0 ? std::fabs(r) : -std::fabs(r)));
        double s = 1.0, c = 1.0, p = 0.0;
        int i;
        for (i = m - 1; i >= l; --i) {
          double f = s * e[i];
          const double b = c * e[i];
          e[i + 1] = (r = pythag(f, g));
          if (r == 0.0) {
            d[i + 1] -= p;
            e[m] = 0.0;
            break;
          }
          s = f / r;
          c = g / r;
          g = d[i + 1] - p;
          r = (d[i] - g) * s + 2.0 * c * b;
          d[i + 1] = g + (p = s * r);
          g = c * r - b;
          // Applies the same rotation to columns i and i + 1, so the eigenvectors keep step with
          // d.
          for (int k = 1; k <= n; ++k) {
            f = Z(k, i + 1);
            Z(k, i + 1) = s * Z(k, i) + c * f;
            Z(k, i) = c * Z(k, i) - s * f;
          }
        }
        // The sweep broke off early; continue jumps to the loop condition, and as m != l the
        // search for a split runs again.
        if (r == 0.0 && i >= l) continue;
        d[l] -= p;
        e[l] = g;
        e[m] = 0.0;
      }
    } while (m != l);
  }
}

// Selection sort into ascending order, moving each eigenvector column with its value: 3, 1, 2
// becomes 1, 3, 2 and then 1, 2, 3. Among equal values the last one found is taken.
inline void eigsrt(double* d, double* v, int n) {
  const std::size_t w = static_cast<std::size_t>(n) + 1;
  for (int i = 1; i < n; ++i) {
    int k = i;
    double p = d[k];
    for (int j = i + 1; j <= n; ++j)
      if (d[j] <= p) p = d[k = j];
    if (k != i) {
      d[k] = d[i];
      d[i] = p;
      for (int j = 1; j <= n; ++j) {
        const double t = v[j * w + i];
        v[j * w + i] = v[j * w + k];
        v[j * w + k] = t;
      }
    }
  }
}

}  // namespace plain
