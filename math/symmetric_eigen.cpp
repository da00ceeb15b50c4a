#include "math/symmetric_eigen.h"

#include <lapacke.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "math/blas_threads.h"
#include "math/flat_square.h"
#include "math/parallel_work.h"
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

// The tridiagonal reduction is half matrix-vector products: bound by memory
// bandwidth, a few threads saturate it, and it opens several parallel
// regions per column, each of which waits for its slowest thread; on a busy
// machine a region of many threads costs far more than its work (order
// 3528: 3.0 s on one or four threads, 6.1 s on eight, at a load average of
// 30-60). It takes a thread per 4 Mi elements of the matrix, at most the
// memory-bound limit. The back-transformation is blocked products.
constexpr std::size_t kReductionElementsPerThread = std::size_t{1} << 22;

int reductionThreads(std::size_t n) {
  return parallel::threadsFor(n * n, kReductionElementsPerThread, parallel::kMemoryBoundThreads);
}

int backTransformThreads(std::size_t n, std::size_t count) { return blasProductThreads(2 * n * n * count); }

void reportFailure(const char* step, lapack_int info) {
  console::line(console::Warning) << "The eigen solver stopped: LAPACK's " << step << " reported " << info << ".";
}

}  // namespace

// dsyevr's steps, each with its own thread count: dsytrd, the MRRR
// eigensolver dstemr on one thread (O(n^2) work), dormtr. A Hessian's norm is
// far from the range where dsyevr would first scale the matrix.
bool engineLowest(double* a, int n, int count, double* values, double* vectors) {
  if (n <= 0 || count <= 0) return true;
  const std::size_t N = static_cast<std::size_t>(n), M = static_cast<std::size_t>(count);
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
  const bool all = count >= n;
  std::vector<lapack_int> support(2 * M);
  lapack_int found = 0;
  lapack_logical tryRelativeAccuracy = 1;
  {
    BlasThreads threads(1);
    info = LAPACKE_dstemr(LAPACK_COL_MAJOR, 'V', all ? 'A' : 'I', n, diagonal.data(), offDiagonal.data(), 0.0, 0.0, 1,
                          all ? n : count, &found, values + 1, vectors, n, count, support.data(),
                          &tryRelativeAccuracy);
  }
  if (info != 0 || found != (all ? n : count)) return reportFailure("dstemr", info), false;
  {
    BlasThreads threads(backTransformThreads(N, M));
    info = LAPACKE_dormtr(LAPACK_COL_MAJOR, 'L', 'L', 'N', n, count, matrix, lda, tau.data(), vectors, n);
  }
  if (info != 0) return reportFailure("dormtr", info), false;
  return true;
}

}  // namespace symmetric_eigen
