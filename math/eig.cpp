/*
 * Diagonalises a symmetric matrix by plane rotations, each zeroing one element above the diagonal
 * while v collects their product. solve copies its 0-based input into 1-based work arrays, runs
 * jacobi, then eigsrt, and copies everything back. Sweeps end when the elements above the diagonal
 * sum to exactly zero; after 50 sweeps jacobi prints a warning and solve carries on with the state
 * reached.
 */
#include "math/eig.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "math/eigen_sort.h"
#include "platform/console/console.h"

namespace {

// The small-element tests compare in single precision on purpose: an element
// counts as negligible once adding it no longer changes a float.
bool unchangedAsFloat(double sum, double value) {
  return static_cast<float>(sum) == static_cast<float>(value);
}

}  // namespace

void EIG::jacobi(double* a, int n, double* d, double* v, int* nrot) {
  const std::size_t N = n > 0 ? static_cast<std::size_t>(n) : 0, w = N + 1;
  auto A = [a, w](std::size_t i, std::size_t j) -> double& { return a[i * w + j]; };
  auto V = [v, w](std::size_t i, std::size_t j) -> double& { return v[i * w + j]; };
  // b is the diagonal at the start of a sweep and z the sum of its changes since. Rebuilding d
  // from them after each sweep limits the rounding error gathered by many small updates.
  std::vector<double> b(w), z(w);
  for (std::size_t ip = 1; ip <= N; ++ip) {
    for (std::size_t iq = 1; iq <= N; ++iq) V(ip, iq) = 0.0;
    V(ip, ip) = 1.0;
    b[ip] = d[ip] = A(ip, ip);
    z[ip] = 0.0;
  }
  *nrot = 0;
  for (int sweep = 1; sweep <= 50; ++sweep) {
    double sm = 0.0;
    for (std::size_t ip = 1; ip < N; ++ip)
      for (std::size_t iq = ip + 1; iq <= N; ++iq) sm += std::fabs(A(ip, iq));
    if (sm == 0.0) return;
    // The first three sweeps skip small elements and spend rotations on the large ones: n = 4 and
    // sm = 8 give a threshold of 0.1.
    const double tresh = sweep < 4 ? 0.2 * sm / static_cast<double>(N * N) : 0.0;
    for (std::size_t ip = 1; ip < N; ++ip) {
      for (std::size_t iq = ip + 1; iq <= N; ++iq) {
        const double g = 100.0 * std::fabs(A(ip, iq));
        if (sweep > 4 && unchangedAsFloat(std::fabs(d[ip]) + g, std::fabs(d[ip])) &&
            unchangedAsFloat(std::fabs(d[iq]) + g, std::fabs(d[iq]))) {
          A(ip, iq) = 0.0;
        } else if (std::fabs(A(ip, iq)) > tresh) {
          double h = d[iq] - d[ip];
          double t;
          // When h dwarfs the element, theta would be huge and its square might overflow; A / h is
          // the limit of the formula below.
          if (unchangedAsFloat(std::fabs(h) + g, std::fabs(h))) {
            t = A(ip, iq) / h;
          } else {
            const double theta = 0.5 * h / A(ip, iq);
            // The smaller root for the tangent, which keeps the rotation within 45 degrees. For
            // the matrix 2, 1, 1, 2, theta is 0 and t is 1, so d becomes 1 and 3.
            t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
            if (theta < 0.0) t = -t;
          }
          const double c = 1.0 / std::sqrt(1.0 + t * t), s = t * c, tau = s / (1.0 + c);
          h = t * A(ip, iq);
          z[ip] -= h;
          z[iq] += h;
          d[ip] -= h;
          d[iq] += h;
          A(ip, iq) = 0.0;
          auto rotate = [s, tau](double& x, double& y) {
            const double gx = x, hy = y;
            x = gx - s * (hy + gx * tau);
            y = hy + s * (gx - hy * tau);
          };
          // The three ranges of j address only elements above the diagonal, so the lower triangle
          // and the stored diagonal keep the input's values; the current diagonal lives in d.
          for (std::size_t j = 1; j < ip; ++j) rotate(A(j, ip), A(j, iq));
          for (std::size_t j = ip + 1; j < iq; ++j) rotate(A(ip, j), A(j, iq));
          for (std::size_t j = iq + 1; j <= N; ++j) rotate(A(ip, j), A(iq, j));
          for (std::size_t j = 1; j <= N; ++j) rotate(V(j, ip), V(j, iq));
          ++*nrot;
        }
      }
    }
    for (std::size_t ip = 1; ip <= N; ++ip) {
      b[ip] += z[ip];
      d[ip] = b[ip];
      z[ip] = 0.0;
    }
  }
  console::line() << " Too many iterations in routine jacobi";
}

void EIG::eigsrt(double* d, double* v, int n) {
  eigen_sort::sortWithColumns(d, v, n, [](double candidate, double best) { return candidate >= best; });
}

void EIG::solve(double* a, int n, double* values, double* vectors) {
  // With no elements to solve for, the output arrays are left untouched.
  if (n <= 0) return;
  const std::size_t N = static_cast<std::size_t>(n), w = N + 1;
  std::vector<double> d(w, 0.0), v(w * w, 0.0), A(w * w, 0.0);
  for (std::size_t i = 0; i < N; ++i) values[i] = 0.0;
  for (std::size_t i = 0; i < N * N; ++i) vectors[i] = 0.0;
  for (std::size_t i = 1; i <= N; ++i)
    for (std::size_t j = 1; j <= N; ++j) A[i * w + j] = a[(i - 1) * N + (j - 1)];
  int nrot = 0;
  jacobi(A.data(), n, d.data(), v.data(), &nrot);
  eigsrt(d.data(), v.data(), n);
  for (std::size_t i = 1; i <= N; ++i) {
    values[i - 1] = d[i];
    for (std::size_t j = 1; j <= N; ++j) {
      vectors[(i - 1) * N + (j - 1)] = v[i * w + j];
      a[(i - 1) * N + (j - 1)] = A[i * w + j];
    }
  }
}
