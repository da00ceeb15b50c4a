// Times the symmetric eigen solve (tred2 + tqli + eigsrt) on synthetic ANM
// Hessians against the plain single-threaded formulation and against
// LAPACKE_dsyevd on the same number of threads, and prints the figures.
//
//   eigen_solver_bench [nodes ...]        default: 100 200 400 800 1176
//
// The plain formulation is timed only up to CORVANE_BENCH_PLAIN_NODES nodes
// (default 400) and extrapolated as n^3 beyond.
#include <cblas.h>
#include <lapacke.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "math/diagonal_symmetric.h"
#include "tests/support/anm_hessian.h"
#include "tests/support/plain_diagonal_symmetric.h"

namespace {

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct FastTimes {
  double tred2 = 0, tqli = 0, eigsrt = 0;
  double total() const { return tred2 + tqli + eigsrt; }
};

FastTimes timeFast(std::vector<double> a, std::size_t n, std::vector<double>& d) {
  std::vector<double> e(n + 1);
  d.assign(n + 1, 0.0);
  FastTimes t;
  double start = seconds();
  DiagonalSymmetric::tred2(a.data(), static_cast<int>(n), d.data(), e.data());
  t.tred2 = seconds() - start;
  start = seconds();
  if (!DiagonalSymmetric::tqli(d.data(), e.data(), static_cast<int>(n), a.data())) std::printf("tqli failed\n");
  t.tqli = seconds() - start;
  start = seconds();
  DiagonalSymmetric::eigsrt(d.data(), a.data(), static_cast<int>(n));
  t.eigsrt = seconds() - start;
  return t;
}

double timePlain(std::vector<double> a, std::size_t n, std::vector<double>& d) {
  std::vector<double> e(n + 1);
  d.assign(n + 1, 0.0);
  const double start = seconds();
  plain::tred2(a.data(), static_cast<int>(n), d.data(), e.data());
  plain::tqli(d.data(), e.data(), static_cast<int>(n), a.data());
  plain::eigsrt(d.data(), a.data(), static_cast<int>(n));
  return seconds() - start;
}

double timeDsyevd(const std::vector<double>& a, std::size_t n, std::vector<double>& values) {
  const std::size_t w = n + 1;
  std::vector<double> dense(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) dense[i * n + j] = a[(i + 1) * w + j + 1];
  values.assign(n, 0.0);
  const double start = seconds();
  const lapack_int info = LAPACKE_dsyevd(LAPACK_ROW_MAJOR, 'V', 'L', static_cast<lapack_int>(n), dense.data(),
                                         static_cast<lapack_int>(n), values.data());
  const double elapsed = seconds() - start;
  if (info != 0) std::printf("dsyevd failed: info %d\n", static_cast<int>(info));
  return elapsed;
}

double largestDifference(const std::vector<double>& d, const std::vector<double>& other, std::size_t offset,
                         std::size_t n) {
  double worst = 0.0;
  for (std::size_t k = 1; k <= n; ++k) worst = std::max(worst, std::fabs(d[k] - other[k - offset]));
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> nodeCounts;
  for (int i = 1; i < argc; ++i) nodeCounts.push_back(std::strtoul(argv[i], nullptr, 10));
  if (nodeCounts.empty()) nodeCounts = {100, 200, 400, 800, 1176};
  const char* plainLimitText = std::getenv("CORVANE_BENCH_PLAIN_NODES");
  const std::size_t plainLimit = plainLimitText ? std::strtoul(plainLimitText, nullptr, 10) : 400;
  const int threads = omp_get_max_threads();
  openblas_set_num_threads(threads);

  std::printf("Symmetric eigen solve of synthetic ANM Hessians (random-walk C-alpha chain, 3.8 A steps, Rc 11 A, gamma 1)\n");
  std::printf("threads: %d (OpenMP and OpenBLAS)\n", threads);
  std::printf("%6s %6s | %8s %8s %8s %8s | %10s %5s | %8s | %9s %9s | %9s %9s\n", "nodes", "n", "tred2", "tqli",
              "eigsrt", "fast", "plain", "", "dsyevd", "plain/fst", "fst/dsyevd", "dEv/max", "dEv/max");
  std::printf("%6s %6s | %8s %8s %8s %8s | %10s %5s | %8s | %9s %9s | %9s %9s\n", "", "", "s", "s", "s", "s", "s",
              "", "s", "", "", "vs plain", "vs dsyevd");
  double plainReference = 0.0;
  std::size_t plainReferenceN = 0;
  for (std::size_t nodes : nodeCounts) {
    const std::vector<double> hessian = anm::hessian(anm::randomWalkChain(nodes, 20240 + nodes), 11.0);
    const std::size_t n = 3 * nodes;
    std::vector<double> fastValues, plainValues, lapackValues;
    const FastTimes fast = timeFast(hessian, n, fastValues);
    double plain = 0.0;
    bool measured = nodes <= plainLimit;
    if (measured) {
      plain = timePlain(hessian, n, plainValues);
      plainReference = plain;
      plainReferenceN = n;
    } else if (plainReferenceN > 0) {
      plain = plainReference * std::pow(static_cast<double>(n) / static_cast<double>(plainReferenceN), 3.0);
    }
    const double dsyevd = timeDsyevd(hessian, n, lapackValues);
    const double largest = std::max(std::fabs(fastValues[1]), std::fabs(fastValues[n]));
    std::printf("%6zu %6zu | %8.3f %8.3f %8.3f %8.3f | %10.3f %5s | %8.3f | %9.1f %9.2f | %9.2e %9.2e\n", nodes, n,
                fast.tred2, fast.tqli, fast.eigsrt, fast.total(), plain, measured ? "" : "(ext)", dsyevd,
                plain > 0 ? plain / fast.total() : 0.0, fast.total() / dsyevd,
                measured ? largestDifference(fastValues, plainValues, 0, n) / largest : 0.0,
                largestDifference(fastValues, lapackValues, 1, n) / largest);
    std::fflush(stdout);
  }
  std::printf("(ext): plain time extrapolated as n^3 from the largest size timed.\n");
  return 0;
}
