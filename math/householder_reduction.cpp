// Householder reduction to tridiagonal form with accumulation of the
// transformation, blocked. The reflectors are formed one at a time with the
// textbook scalar steps; what is blocked is how their effect reaches the rest
// of the matrix:
//  - reduction: the rank-2 updates of a panel of reflectors are kept aside
//    and applied to the remaining matrix at once (one rank-2k update of its
//    lower triangle); inside the panel, the current row and the matrix-vector
//    product take the pending updates into account explicitly;
//  - accumulation: a group of reflectors is combined into one block
//    reflector I - V T V^T and applied with two matrix products.
// The results agree with the unblocked order of operations to rounding, not
// bit for bit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "math/target_clones.h"
#include "math/dense_kernels.h"
#include "math/diagonal_symmetric.h"
#include "math/parallel_work.h"

namespace {

constexpr std::size_t kPanel = 32;  // reflectors per rank-2k update
constexpr std::size_t kWide = 2 * kPanel;
constexpr std::size_t kGroup = 64;  // reflectors per block reflector
// Rows of the symmetric product are split into parts of about this much
// triangle area each (fixed by the order alone, see SymmetricProduct).
constexpr std::size_t kPartArea = std::size_t{1} << 16;
// Weight of a step that touches one panel-store row per element (a cache
// miss each) against streaming elements, for choosing its thread count.
constexpr std::size_t kMissCost = 4;

// The steps taken once per reflector stream the matrix from memory, whose
// bandwidth a few cores already use up.
int threadsFor(std::size_t work) {
  return parallel::threadsFor(work, parallel::kStreamingPerThread, parallel::kMemoryBoundThreads);
}

// The small products of the block reflectors work from cache.
int productThreads(std::size_t multiplyAdds) {
  return parallel::threadsFor(multiplyAdds, parallel::kProductPerThread);
}

// Row k of the panel store holds component k of the panel's reflectors u_t
// (entries 0..kPanel-1) and of the vectors q_t of their rank-2 updates
// A -= u q^T + q u^T (entries kPanel..). The pending update of element (r, c)
// is then the dot product of row r with row c halves exchanged, over the
// `formed` reflectors of the panel so far (the other entries are zero).
double pendingUpdate(const double* row, const double* swappedRow, std::size_t formed) {
  double sum = 0.0;
#pragma omp simd reduction(+ : sum)
  for (std::size_t s = 0; s < formed; ++s) sum += row[s] * swappedRow[s] + row[kPanel + s] * swappedRow[kPanel + s];
  return sum;
}

void swapHalves(const double* in, double* out) {
  for (std::size_t s = 0; s < kPanel; ++s) {
    out[s] = in[kPanel + s];
    out[kPanel + s] = in[s];
  }
}

// One row of the symmetric product from the lower triangle: returns
// sum over c <= r of S(r, c) u(c) and adds S(r, c) u(r) to column[c], c < r.
CORVANE_TARGET_CLONES("avx512f", "avx2", "default")
double lowerRow(const double* s, const double* u, double ur, double* column, std::size_t below) {
  double sum = 0.0;
#pragma omp simd reduction(+ : sum)
  for (std::size_t c = 0; c < below; ++c) {
    sum += s[c] * u[c];
    column[c] += s[c] * ur;
  }
  return sum + s[below] * ur;
}

// Four consecutive rows of the symmetric product at once, rows r..r+3 from
// s (row stride w), where row r has `below` elements left of the diagonal:
// over the columns all four rows share, u and the column sums pass through
// the registers once for four rows instead of once per row, so the loop is
// bound by the matrix stream alone. sums[k] receives row r+k's sum.
CORVANE_TARGET_CLONES("avx512f", "avx2", "default")
void lowerRows4(const double* s, std::size_t w, const double* u, const double* ur, double* column,
                std::size_t below, double* sums) {
  const double* s0 = s;
  const double* s1 = s + w;
  const double* s2 = s + 2 * w;
  const double* s3 = s + 3 * w;
  double sum0 = 0.0, sum1 = 0.0, sum2 = 0.0, sum3 = 0.0;
  const double u0 = ur[0], u1 = ur[1], u2 = ur[2], u3 = ur[3];
#pragma omp simd reduction(+ : sum0, sum1, sum2, sum3)
  for (std::size_t c = 0; c < below; ++c) {
    const double uc = u[c];
    sum0 += s0[c] * uc;
    sum1 += s1[c] * uc;
    sum2 += s2[c] * uc;
    sum3 += s3[c] * uc;
    column[c] += (s0[c] * u0 + s1[c] * u1) + (s2[c] * u2 + s3[c] * u3);
  }
  sums[0] = sum0;
  sums[1] = sum1;
  sums[2] = sum2;
  sums[3] = sum3;
  // The small triangle left of the diagonal of rows r+1..r+3 and the
  // diagonal itself.
  for (std::size_t k = 0; k < 4; ++k) {
    const double* row = s + k * w;
    for (std::size_t c = below; c < below + k; ++c) {
      sums[k] += row[c] * u[c];
      column[c] += row[c] * ur[k];
    }
    sums[k] += row[below + k] * ur[k];
  }
}

// y = S u for the symmetric l x l leading block of a whose lower triangle is
// stored, minus the panel's pending updates: y -= U (Q^T u) + Q (U^T u).
// Rows are split into parts of equal triangle area, their number fixed by l
// alone, so results do not depend on the number of threads. Each part adds
// its column contributions to its own vector, summed in part order
// afterwards; threads take parts as they come free, so a thread that the
// system holds back does not hold up the others.
class SymmetricProduct {
 public:
  static constexpr std::size_t kMostParts = 64;

  explicit SymmetricProduct(std::size_t n)
      : columns_(kMostParts * (n + 1)), rowSums_(n + 1), panelSums_(kMostParts * kWide), bounds_(kMostParts + 1) {}

  void compute(const double* a, std::size_t w, std::size_t l, const double* u, const double* panel, std::size_t formed,
               double* y) {
    const std::size_t parts = std::clamp<std::size_t>(l * l / kPartArea, 1, kMostParts);
    for (std::size_t p = 0; p <= parts; ++p)
      bounds_[p] = 1 + static_cast<std::size_t>(std::lround(static_cast<double>(l) *
                                                            std::sqrt(static_cast<double>(p) / parts)));
#pragma omp parallel num_threads(threadsFor(l * l / 2))
    {
#pragma omp for schedule(dynamic, 1)
      for (std::size_t p = 0; p < parts; ++p) {
        double* column = &columns_[p * (l + 1)];
        double* panelSum = &panelSums_[p * kWide];
        std::fill(column, column + bounds_[p + 1], 0.0);
        std::fill(panelSum, panelSum + kWide, 0.0);
        std::size_t r = bounds_[p];
        for (; r + 4 <= bounds_[p + 1]; r += 4)
          lowerRows4(a + r * w + 1, w, u + 1, u + r, column + 1, r - 1, &rowSums_[r]);
        for (; r < bounds_[p + 1]; ++r) rowSums_[r] = lowerRow(a + r * w + 1, u + 1, u[r], column + 1, r - 1);
        for (r = bounds_[p]; r < bounds_[p + 1]; ++r)
          for (std::size_t s = 0; s < formed; ++s) {
            panelSum[s] += panel[r * kWide + s] * u[r];
            panelSum[kPanel + s] += panel[r * kWide + kPanel + s] * u[r];
          }
      }
      // Every thread forms the small panel totals itself, in part order,
      // rather than wait at one more barrier for one thread to do it.
      double total[kWide] = {}, swapped[kWide];
      for (std::size_t p = 0; p < parts; ++p)
        for (std::size_t s = 0; s < kWide; ++s) total[s] += panelSums_[p * kWide + s];
      swapHalves(total, swapped);
#pragma omp for schedule(static)
      for (std::size_t c = 1; c <= l; ++c) {
        double sum = rowSums_[c];
        for (std::size_t p = 0; p < parts; ++p)
          if (bounds_[p + 1] > c + 1) sum += columns_[p * (l + 1) + c];
        if (formed > 0) sum -= pendingUpdate(&panel[c * kWide], swapped, formed);
        y[c] = sum;
      }
    }
  }

 private:
  std::vector<double> columns_, rowSums_, panelSums_;
  std::vector<std::size_t> bounds_;
};

// Reduces rows n down to 2. On return a holds each reflector u_i in row i
// (columns 1..i-1), d[i] = h_i and e[i] the sub-diagonal; the diagonal of the
// tridiagonal form is a's. Nothing reads the upper triangle: the
// accumulation builds its block reflectors from the rows, so storing u_i / h_i
// down column i (one cache miss per element) would be wasted.
void reduce(double* a, std::size_t n, double* d, double* e) {
  const std::size_t w = n + 1;
  auto A = [a, w](std::size_t i, std::size_t j) -> double& { return a[i * w + j]; };
  std::vector<double> panel((n + 1) * kWide), swappedRows(kWide * (n + 1)), p(n + 1);
  SymmetricProduct product(n);
  std::size_t top = n;
  while (top >= 2) {
    const std::size_t count = std::min(kPanel, top - 1);
    std::fill(panel.begin(), panel.begin() + static_cast<std::ptrdiff_t>((top + 1) * kWide), 0.0);
    for (std::size_t t = 0; t < count; ++t) {
      const std::size_t i = top - t, l = i - 1;
      if (t > 0) {
        double swapped[kWide];
        swapHalves(&panel[i * kWide], swapped);
#pragma omp parallel for schedule(static) num_threads(threadsFor(i * kWide * kMissCost))
        for (std::size_t k = 1; k <= i; ++k) A(i, k) -= pendingUpdate(&panel[k * kWide], swapped, t);
      }
      double h = 0.0, scale = 0.0;
      if (l > 1) {
        for (std::size_t k = 1; k <= l; ++k) scale += std::fabs(A(i, k));
        if (scale == 0.0) {
          e[i] = A(i, l);
        } else {
          for (std::size_t k = 1; k <= l; ++k) {
            A(i, k) /= scale;
            h += A(i, k) * A(i, k);
          }
          double f = A(i, l);
          const double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
          e[i] = scale * g;
          h -= f * g;
          A(i, l) = f - g;
          product.compute(a, w, l, &A(i, 0), panel.data(), t, p.data());
          f = 0.0;
          for (std::size_t j = 1; j <= l; ++j) {
            e[j] = p[j] / h;
            f += e[j] * A(i, j);
          }
          const double hh = f / (h + h);
          // Each j writes to a row of the panel store of its own, a cache
          // miss each: on several cores the misses are waited for at once.
#pragma omp parallel for schedule(static) num_threads(threadsFor(l * kWide * kMissCost))
          for (std::size_t j = 1; j <= l; ++j) {
            e[j] -= hh * A(i, j);
            panel[j * kWide + t] = A(i, j);
            panel[j * kWide + kPanel + t] = e[j];
          }
        }
      } else {
        e[i] = A(i, l);
      }
      d[i] = h;
    }
    const std::size_t rest = top - count;
    // Lower triangle of the leading block -= panel rows times their swapped
    // halves, transposed: the rank-2k update of the whole panel.
    for (std::size_t c = 1; c <= rest; ++c) {
      double swapped[kWide];
      swapHalves(&panel[c * kWide], swapped);
      for (std::size_t s = 0; s < kWide; ++s) swappedRows[s * rest + (c - 1)] = swapped[s];
    }
    dense::multiply(rest, rest, kWide, {&panel[kWide], kWide, 1}, swappedRows.data(), rest, &A(1, 1), w,
                    dense::Update::Subtract, dense::Shape::LowerTiles);
    top = rest;
  }
  d[1] = 0.0;
  e[1] = 0.0;
}

// Builds the orthogonal matrix in a from the reflectors, replacing d[i] = h_i
// by the diagonal of the tridiagonal form. The leading block of order i - 1
// holds the product of reflectors 2..i-1; reflector i acts on rows 1..i-1.
void accumulate(double* a, std::size_t n, double* d) {
  const std::size_t w = n + 1, ld = n;
  auto A = [a, w](std::size_t i, std::size_t j) -> double& { return a[i * w + j]; };
  // Row c of VT is reflector v_c (0-based components); WT = (V T)^T; X = V^T B.
  std::vector<double> VT(kGroup * ld), WT(kGroup * ld), X(kGroup * ld), gram(kGroup * kGroup), T(kGroup * kGroup);
  d[1] = A(1, 1);
  A(1, 1) = 1.0;
  for (std::size_t first = 2; first <= n; first += kGroup) {
    const std::size_t last = std::min(n, first + kGroup - 1), count = last - first + 1;
    // H_last ... H_first = H(v_0) ... H(v_count-1), v_c = u_(last - c),
    // H(v) = I - tau v v^T with tau = 1 / h.
    std::vector<double> tau(count, 0.0);
    std::fill(VT.begin(), VT.end(), 0.0);
    for (std::size_t c = 0; c < count; ++c) {
      const std::size_t i = last - c;
      if (d[i] == 0.0) continue;  // no reflector was formed for this row
      tau[c] = 1.0 / d[i];
      std::copy(&A(i, 1), &A(i, i), &VT[c * ld]);
    }
    // Rows and columns first..last join the block as identity, as each step
    // of the unblocked accumulation borders it with a unit row and column.
    for (std::size_t i = first; i <= last; ++i) {
      d[i] = A(i, i);
      for (std::size_t j = 1; j <= last; ++j) A(i, j) = A(j, i) = 0.0;
      A(i, i) = 1.0;
    }
#pragma omp parallel for schedule(dynamic, 4) num_threads(productThreads(last * count * count / 2))
    for (std::size_t r = 0; r < count; ++r)
      for (std::size_t c = r; c < count; ++c) {
        double sum = 0.0;
        const double* vr = &VT[r * ld];
        const double* vc = &VT[c * ld];
#pragma omp simd reduction(+ : sum)
        for (std::size_t k = 0; k < last; ++k) sum += vr[k] * vc[k];
        gram[r * kGroup + c] = gram[c * kGroup + r] = sum;
      }
    std::fill(T.begin(), T.end(), 0.0);
    for (std::size_t j = 0; j < count; ++j) {
      // T(0..j-1, j) = -tau_j T(0..j-1, 0..j-1) (V^T v_j)(0..j-1).
      for (std::size_t r = 0; r < j; ++r) {
        double sum = 0.0;
        for (std::size_t k = r; k < j; ++k) sum += T[r * kGroup + k] * gram[k * kGroup + j];
        T[r * kGroup + j] = -tau[j] * sum;
      }
      T[j * kGroup + j] = tau[j];
    }
    // WT(c', .) = sum over c <= c' of T(c, c') VT(c, .).
#pragma omp parallel for schedule(static) num_threads(productThreads(last * count * count / 2))
    for (std::size_t k0 = 0; k0 < last; k0 += 256) {
      const std::size_t k1 = std::min(last, k0 + 256);
      for (std::size_t c2 = 0; c2 < count; ++c2) {
        double* wt = &WT[c2 * ld];
        std::fill(wt + k0, wt + k1, 0.0);
        for (std::size_t c = 0; c <= c2; ++c) {
          const double factor = T[c * kGroup + c2];
          const double* vt = &VT[c * ld];
#pragma omp simd
          for (std::size_t k = k0; k < k1; ++k) wt[k] += factor * vt[k];
        }
      }
    }
    // Block -= V T (V^T Block) over the leading block of order last.
    dense::multiply(count, last, last, {VT.data(), ld, 1}, &A(1, 1), w, X.data(), last, dense::Update::Assign);
    dense::multiply(last, last, count, {WT.data(), 1, ld}, X.data(), last, &A(1, 1), w, dense::Update::Subtract);
  }
}

}  // namespace

void DiagonalSymmetric::tred2(double* a, int n, double* d, double* e) {
  if (n <= 0) return;
  const std::size_t N = static_cast<std::size_t>(n);
  reduce(a, N, d, e);
  accumulate(a, N, d);
}
