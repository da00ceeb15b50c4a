// Times the symmetric eigen solves on synthetic ANM Hessians and prints the
// figures side by side: the reference solver (tred2 + tqli + eigsrt, "fast"),
// its plain single-threaded formulation, LAPACKE_dsyevd on the same number of
// threads, and the solve the engine takes (symmetric_eigen::engineLowest:
// dsytrd, divide and conquer, the reflectors in wide blocks, with the
// thread counts it picks).
//
//   eigen_solver_bench [--load[=K]] [nodes ...]   default: 100 200 400 800 1176
//
// With --load every size is run twice, on the machine as it is and with K
// busy threads of the benchmark's own (default one per core) spinning
// alongside, and both conditions are printed side by side.
// The plain formulation is timed only up to CORVANE_BENCH_PLAIN_NODES nodes
// (default 400); beyond, its time is extrapolated as n^3 from the largest
// size timed in the same condition.
#include <cblas.h>
#include <lapacke.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "background_load.h"
#include "figure.h"
#include "math/diagonal_symmetric.h"
#include "math/symmetric_eigen.h"
#include "tests/support/anm_hessian.h"
#include "tests/support/plain_diagonal_symmetric.h"

namespace {

// The steady clock never steps back, so the difference of two calls is a valid duration; a single
// value means nothing by itself.
double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct FastTimes {
  // Seconds spent in each stage, kept apart so the table can show which one dominates.
  double tred2 = 0, tqli = 0, eigsrt = 0;
  double total() const { return tred2 + tqli + eigsrt; }
};

// The matrix comes in by value because the solver works in place: each call spoils its own copy,
// made before the clock starts, and the caller's Hessian stays intact for the next solver. Arrays
// hold n + 1 entries since the routines count from 1; the eigenvalues end up in d[1] to d[n].
FastTimes timeFast(std::vector<double> a, std::size_t n, std::vector<double>& d) {
  std::vector<double> e(n + 1);
  d.assign(n + 1, 0.0);
  FastTimes t;
  double start = seconds();
  // The three stages depend on each other: tred2 leaves the tridiagonal form in d and e and the
  // transformation in a, tqli turns these into eigenvalues and eigenvectors, and eigsrt reorders
  // both together.
  DiagonalSymmetric::tred2(a.data(), static_cast<int>(n), d.data(), e.data());
  t.tred2 = seconds() - start;
  start = seconds();
  // A failure is only reported; the remaining stages still run and the row is still printed, so
  // its figures mean nothing after this message.
  if (!DiagonalSymmetric::tqli(d.data(), e.data(), static_cast<int>(n), a.data())) std::printf("tqli failed\n");
  t.tqli = seconds() - start;
  start = seconds();
  DiagonalSymmetric::eigsrt(d.data(), a.data(), static_cast<int>(n));
  t.eigsrt = seconds() - start;
  return t;
}

// Same contract as timeFast, but one clock span covers all three stages because the table shows
// only their sum.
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
  // The input has an unused row 0 and column 0, so its row stride is n + 1. LAPACK wants a packed
  // n x n block. For n = 3, dense[5] (i = 1, j = 2) is read from a[2 * 4 + 3] = a[11]. This
  // repacking stays outside the timed span.
  const std::size_t w = n + 1;
  std::vector<double> dense(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) dense[i * n + j] = a[(i + 1) * w + j + 1];
  values.assign(n, 0.0);
  const double start = seconds();
  // Filling by rows and declaring column order transposes the matrix, which changes nothing for a
  // symmetric one and spares LAPACKE the transposed copy it makes for row order. 'V' asks for
  // eigenvectors too, so the work is comparable with the other solvers; they overwrite dense.
  const lapack_int info = LAPACKE_dsyevd(LAPACK_COL_MAJOR, 'V', 'L', static_cast<lapack_int>(n), dense.data(),
                                         static_cast<lapack_int>(n), values.data());
  const double elapsed = seconds() - start;
  if (info != 0) std::printf("dsyevd failed: info %d\n", static_cast<int>(info));
  return elapsed;
}

// The engine's solve of the `count` lowest eigenpairs (all for count = n).
double timeEngine(std::vector<double> a, std::size_t n, std::size_t count, std::vector<double>& values) {
  std::vector<double> vectors(n * count);
  // One entry more than n, as the eigenvalues are read back from index 1 like those of timeFast.
  values.assign(n + 1, 0.0);
  const double start = seconds();
  if (!symmetric_eigen::engineLowest(a.data(), static_cast<int>(n), static_cast<int>(count), values.data(),
                                     vectors.data()))
    std::printf("the engine's solve failed\n");
  return seconds() - start;
}

// Compares eigenvalues by rank, so both lists must be sorted the same way; dsyevd returns them
// ascending. d counts from 1, and offset is the shift to the other list: 0 if that counts from 1
// as well, 1 for LAPACK's list, where d[1] meets other[0].
double largestDifference(const std::vector<double>& d, const std::vector<double>& other, std::size_t offset,
                         std::size_t n) {
  double worst = 0.0;
  for (std::size_t k = 1; k <= n; ++k) worst = std::max(worst, std::fabs(d[k] - other[k - offset]));
  return worst;
}

struct Row {
  FastTimes fast;
  double plain = 0.0;  // measured or extrapolated; 0 when neither
  bool plainMeasured = false;
  double dsyevd = 0.0, engine = 0.0, engineTenth = 0.0;
  double vsPlain = 0.0, vsDsyevd = 0.0, engineVsFast = 0.0;  // largest eigenvalue differences over the largest magnitude
};

// The plain time of the largest size measured so far in one condition.
struct PlainReference {
  double seconds = 0.0;
  // Zero means that nothing has been timed yet, so there is nothing to extrapolate from.
  std::size_t n = 0;
};

// Runs each solver in turn on the same Hessian under one condition. The reference is updated when
// the plain solver runs and read when it is skipped, so calls must come in ascending size for it
// to hold the largest size timed.
Row measure(const std::vector<double>& hessian, std::size_t n, bool runPlain, PlainReference& reference) {
  Row row;
  std::vector<double> fastValues, plainValues, lapackValues, engineValues;
  row.fast = timeFast(hessian, n, fastValues);
  if (runPlain) {
    row.plain = timePlain(hessian, n, plainValues);
    row.plainMeasured = true;
    reference = {row.plain, n};
  } else if (reference.n > 0) {
    // Cubic growth: 1.5 s measured at n = 1200 becomes 1.5 * 2^3 = 12 s at n = 2400. Without a
    // reference the time stays 0, which printRow takes as unknown.
    row.plain = reference.seconds * std::pow(static_cast<double>(n) / static_cast<double>(reference.n), 3.0);
  }
  row.dsyevd = timeDsyevd(hessian, n, lapackValues);
  row.engine = timeEngine(hessian, n, n, engineValues);
  std::vector<double> tenthValues;
  // Integer division gives 30 pairs for n = 300; the lower bound of 1 matters for n below 10.
  // These eigenvalues are not compared with anything.
  row.engineTenth = timeEngine(hessian, n, std::max<std::size_t>(n / 10, 1), tenthValues);
  // In a sorted list the largest magnitude sits at one of the two ends, so checking both is enough
  // whatever the signs.
  const double largest = std::max(std::fabs(fastValues[1]), std::fabs(fastValues[n]));
  if (row.plainMeasured) row.vsPlain = largestDifference(fastValues, plainValues, 0, n) / largest;
  row.vsDsyevd = largestDifference(fastValues, lapackValues, 1, n) / largest;
  row.engineVsFast = largestDifference(fastValues, engineValues, 0, n) / largest;
  return row;
}

void printHeader() {
  // Column widths here must match those in printRow. "eng 10%" is an argument, not part of the
  // format, so its percent sign is not doubled.
  std::printf("%-5s %6s %6s | %8s %8s %8s %8s | %13s | %8s | %8s %8s | %9s %10s %10s | %9s %9s %9s\n", "", "nodes", "n",
              "tred2", "tqli", "eigsrt", "fast", "plain", "dsyevd", "engine", "eng 10%", "plain/fst", "fst/dsyevd", "eng/dsyevd",
              "dEv/max", "dEv/max", "dEv/max");
  std::printf("%-5s %6s %6s | %8s %8s %8s %8s | %13s | %8s | %8s %8s | %9s %10s %10s | %9s %9s %9s\n", "", "", "", "s", "s",
              "s", "s", "s", "s", "s", "s", "", "", "", "fst-plain", "fst-dsyevd", "fst-eng");
}

void printRow(const char* condition, std::size_t nodes, std::size_t n, const Row& r) {
  // An extrapolated time is good enough for the time and ratio columns, but it comes with no
  // eigenvalues, so the fst-plain difference depends on plainMeasured instead.
  const bool plainKnown = r.plain > 0.0;
  const std::string plain = bench::figure("%.3f", r.plain, plainKnown) + (plainKnown && !r.plainMeasured ? " (ext)" : "");
  std::printf("%-5s %6zu %6zu | %8.3f %8.3f %8.3f %8.3f | %13s | %8.3f | %8.3f %8.3f | %9s %10.2f %10.2f | %9s %9.2e %9.2e\n",
              condition, nodes, n, r.fast.tred2, r.fast.tqli, r.fast.eigsrt, r.fast.total(), plain.c_str(), r.dsyevd,
              r.engine, r.engineTenth, bench::figure("%.1f", r.plain / r.fast.total(), plainKnown).c_str(), r.fast.total() / r.dsyevd,
              r.engine / r.dsyevd, bench::figure("%.2e", r.vsPlain, r.plainMeasured).c_str(), r.vsDsyevd, r.engineVsFast);
  // Large sizes take long; flushing shows each row at once even when the output goes to a pipe or
  // file.
  std::fflush(stdout);
}

std::string loadAverage() {
  std::FILE* file = std::fopen("/proc/loadavg", "r");
  if (!file) return "unknown";
  char text[64] = {};
  const bool read = std::fgets(text, sizeof text, file) != nullptr;
  std::fclose(file);
  if (!read) return "unknown";
  // The text is printed in the middle of a line, so its newline must go. If there is none, strcspn
  // gives the length and the terminator is merely rewritten.
  text[std::strcspn(text, "\n")] = '\0';
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> nodeCounts;
  unsigned busyThreads = 0;
  bool loaded = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--load", 6) == 0) {
      loaded = true;
      // Index 6 is the character after "--load": for "--load=8" it is '=' and the count is parsed
      // from index 7. hardware_concurrency may return 0 when the count is unknown, hence the
      // minimum of 1.
      busyThreads = argv[i][6] == '=' ? static_cast<unsigned>(std::strtoul(argv[i] + 7, nullptr, 10))
                                      : std::max(1u, std::thread::hardware_concurrency());
    } else {
      nodeCounts.push_back(std::strtoul(argv[i], nullptr, 10));
    }
  }
  if (nodeCounts.empty()) nodeCounts = {100, 200, 400, 800, 1176};
  // Ascending order is required by the extrapolation: the sizes within the plain limit must be
  // timed before the larger ones that scale from them.
  std::sort(nodeCounts.begin(), nodeCounts.end());
  const char* plainLimitText = std::getenv("CORVANE_BENCH_PLAIN_NODES");
  // The limit counts nodes, not matrix rows: 400 nodes are n = 1200.
  const std::size_t plainLimit = plainLimitText ? std::strtoul(plainLimitText, nullptr, 10) : 400;
  const int threads = omp_get_max_threads();
  // Gives OpenBLAS the same thread count as OpenMP, so that dsyevd competes on equal terms.
  openblas_set_num_threads(threads);

  std::printf("Symmetric eigen solve of synthetic ANM Hessians (random-walk C-alpha chain, 3.8 A steps, Rc 11 A, gamma 1)\n");
  std::printf("threads: %d (OpenMP and OpenBLAS %s); load average at start: %s\n", threads, openblas_get_config(),
              loadAverage().c_str());
  if (loaded) std::printf("each size as the machine is (\"quiet\") and with %u busy threads of our own (\"busy\")\n", busyThreads);
  printHeader();
  // One reference per condition, so that a time slowed by the busy threads never feeds a quiet
  // estimate.
  PlainReference quietReference, busyReference;
  for (std::size_t nodes : nodeCounts) {
    // The chain's second argument depends on the size alone, so a size does not change with the
    // others requested. Both conditions share this one matrix.
    const std::vector<double> hessian = anm::hessian(anm::randomWalkChain(nodes, 20240 + nodes), 11.0);
    const std::size_t n = 3 * nodes;
    const bool runPlain = nodes <= plainLimit;
    const Row quiet = measure(hessian, n, runPlain, quietReference);
    printRow(loaded ? "quiet" : "", nodes, n, quiet);
    if (loaded) {
      Row busy;
      {
        // The inner block ends the load before the row is printed and before the next size's quiet
        // run; the result is declared outside to outlive it.
        bench::BackgroundLoad load(busyThreads);
        busy = measure(hessian, n, runPlain, busyReference);
      }
      printRow("busy", nodes, n, busy);
    }
  }
  std::printf("eng 10%%: the engine's solve of the lowest tenth of the eigenpairs only.\n");
  std::printf("(ext): plain time extrapolated as n^3 from the largest size timed in the same condition; "
              "-: not measured.\n");
  std::printf("load average at end: %s\n", loadAverage().c_str());
  return 0;
}
