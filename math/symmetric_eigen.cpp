#include "math/symmetric_eigen.h"

#include <lapacke.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "math/blas_threads.h"
#include "math/flat_square.h"
#include "math/parallel_work.h"
#include "math/reflector_blocks.h"
#include "platform/console/console.h"

namespace symmetric_eigen {

Solver chosen() {
  static const Solver solver = [] {
    const char* setting = std::getenv("CORVANE_EIGEN_SOLVER");
    return setting != nullptr && std::strcmp(setting, "reference") == 0 ? Solver::Reference : Solver::Engine;
  }();
  return solver;
}

const char* name(Solver solver) { return solver == Solver::Reference ? "reference" : "engine"; }

namespace {

// The tridiagonal reduction is half matrix-vector products, one parallel
// region each, thousands of them: bound by memory bandwidth and by the
// joins. On the quiet development machine (15 cores) order 1056 ran in
// 0.052 s on one thread and 0.029 s on four, order 4473 in 6.4 s on one,
// 0.64 s on eight and 0.54 s on fifteen. Beside 15 busy threads every join
// may wait for a descheduled thread: order 1056 took 0.05-0.09 s on one
// thread and up to 1.2 s on four, order 4473 1.6-8 s on eight and over a
// minute on fifteen. So a thread per 512 Ki elements of the matrix (two for
// order 1056), at most the memory-bound limit.
constexpr std::size_t kReductionElementsPerThread = std::size_t{1} << 19;

int reductionThreads(std::size_t n) {
  return parallel::threadsFor(n * n, kReductionElementsPerThread, parallel::kMemoryBoundThreads);
}

// Divide and conquer spends its time in the products of its merges, a few
// hundred calls of every size, each synchronising its threads: on the quiet
// machine order 1056 took 0.052 s on one thread and 0.032 s on eight, order
// 4473 2.05 s and 0.73 s; beside 15 busy threads order 1056 took 0.05-0.1 s
// on one and 0.2-0.4 s on two to fifteen, order 4473 2.1-2.7 s on any
// count, order 10584 5.4 s on eight and 4.2 s on fifteen quiet. A thread
// per 512 Mi of n^3 (two for order 1056), up to every thread.
constexpr std::size_t kDivideAndConquerWorkPerThread = std::size_t{1} << 29;

int divideAndConquerThreads(std::size_t n) {
  return parallel::threadsFor(n * n * n, kDivideAndConquerWorkPerThread);
}

void reportFailure(const char* step, lapack_int info) {
  console::line(console::Warning) << "The eigen solver stopped: LAPACK's " << step << " reported " << info << ".";
}

// The eigenpairs of the tridiagonal matrix (diagonal, offDiagonal), the
// `count` lowest, into values and the columns of `vectors` (leading
// dimension n). All of them by divide and conquer, whose products use the
// threads, which at order 4473 takes a third of the time of the MRRR
// eigensolver dstemr on one thread and at most n^2 doubles of workspace; a
// part of them by dstemr's index range, whose work grows with the count.
bool tridiagonalEigenpairs(int n, int count, std::vector<double>& diagonal, std::vector<double>& offDiagonal,
                           double* values, double* vectors) {
  const std::size_t N = static_cast<std::size_t>(n);
  lapack_int info;
  if (count >= n) {
    BlasThreads threads(divideAndConquerThreads(N));
    info = LAPACKE_dstedc(LAPACK_COL_MAJOR, 'I', n, diagonal.data(), offDiagonal.data(), vectors, n);
    if (info != 0) return reportFailure("dstedc", info), false;
    std::memcpy(values, diagonal.data(), N * sizeof(double));
    return true;
  }
  std::vector<lapack_int> support(2 * static_cast<std::size_t>(count));
  lapack_int found = 0;
  lapack_logical tryRelativeAccuracy = 1;
  BlasThreads threads(1);
  info = LAPACKE_dstemr(LAPACK_COL_MAJOR, 'V', 'I', n, diagonal.data(), offDiagonal.data(), 0.0, 0.0, 1, count, &found,
                        values, vectors, n, count, support.data(), &tryRelativeAccuracy);
  if (info != 0 || found != count) return reportFailure("dstemr", info), false;
  return true;
}

}  // namespace

// dsytrd, the eigenpairs of the tridiagonal matrix, and the reduction's
// reflectors applied to them. A Hessian's norm is far from the range where
// LAPACK's drivers would first scale the matrix.
bool engineLowest(double* a, int n, int count, double* values, double* vectors) {
  if (n <= 0 || count <= 0) return true;
  const std::size_t N = static_cast<std::size_t>(n);
  if (!flat_square::allFinite(a, N)) {
    console::line(console::Warning) << "The eigen solver stopped: the matrix holds a value that is not a finite number.";
    return false;
  }
  // Read column-major from element (1, 1) with the row stride as leading
  // dimension, the 1-based flat matrix is its own symmetric transpose; the
  // eigenvectors come out one per column of length n, which is one per row
  // of the row-major `vectors`.
  double* const matrix = a + N + 2;
  const lapack_int lda = n + 1;
  std::vector<double> diagonal(N), offDiagonal(N), tau(N);
  lapack_int info;
  {
    BlasThreads threads(reductionThreads(N));
    info = LAPACKE_dsytrd(LAPACK_COL_MAJOR, 'L', n, matrix, lda, diagonal.data(), offDiagonal.data(), tau.data());
  }
  if (info != 0) return reportFailure("dsytrd", info), false;
  if (!tridiagonalEigenpairs(n, count, diagonal, offDiagonal, values + 1, vectors)) return false;
  applyReduction(matrix, lda, tau.data(), n, vectors, std::min(count, n), n);
  return true;
}

}  // namespace symmetric_eigen
