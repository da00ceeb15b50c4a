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
  std::vector<lapack_int> support(2 * static_cast<std::size_t>(count));
  lapack_int found = 0;
  const bool all = count >= n;
  lapack_int info;
  {
    // The reduction and the back-transformation are O(n^3) and gain from
    // threads like a blocked product.
    BlasThreads threads(parallel::threadsFor(N * N * N / 3, parallel::kProductPerThread));
    info = LAPACKE_dsyevr(LAPACK_COL_MAJOR, 'V', all ? 'A' : 'I', 'L', n, a + N + 2, n + 1, 0.0, 0.0, 1,
                          all ? n : count, 0.0, &found, values + 1, vectors, n, support.data());
  }
  if (info != 0 || found != (all ? n : count)) {
    console::line(console::Warning) << "The eigen solver stopped: LAPACK's dsyevr reported " << info << " with "
                                    << found << " eigenvalues found.";
    return false;
  }
  return true;
}

}  // namespace symmetric_eigen
