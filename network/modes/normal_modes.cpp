/*
 * Solves the eigenproblem of the network's Hessian and prepares the arrays that modes and force
 * response work in. calculateEigen uses up the 1-based Hessian copy through one of two solvers,
 * and both leave the same result: V in eigenvectorMatrix (3N rows, one column per non-rigid mode),
 * its transpose in transposedEigenvectors, and the eigenvalues ascending from index 1. From the
 * eigenvalues it then derives the inverse ones, with 0 for zero modes. setupBlankArrays is the
 * entry for imported eigenvalues and runs no solver. Large blocks are released before the next are
 * made, so the order of resets and allocations matters for peak memory.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "math/diagonal_symmetric.h"
#include "math/parallel_work.h"
#include "math/symmetric_eigen.h"
#include "network/model/elastic_network_model.h"
#include "network/model/network_size.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompter.h"

namespace {

// An eigenvalue this small against the largest belongs to a motion that no
// spring resists.
constexpr double kZeroModeRatio = 1e-8;
// Three translations and three rotations. The count doubles as an offset: the first non-rigid mode
// is 1-based column 7 in the reference road and 0-based row 6 in the LAPACK road.
constexpr int kRigidModes = 6;

// dst (cols x rows) = src (rows x cols) transposed, in tiles that stay in
// cache on both sides.
void transposeInTiles(const double* src, std::size_t rows, std::size_t cols, double* dst) {
  constexpr std::size_t kTile = 32;
  // Rounded up so that a partial last tile is covered: 70 rows give (70 + 31) / 32 = 3 tiles, the
  // last holding rows 64 to 69. Each tile writes only the dst elements of its own rows r, so the
  // threads never share an element.
  const long long tileRows = static_cast<long long>((rows + kTile - 1) / kTile);
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(rows * cols, parallel::kStreamingPerThread))
  for (long long t = 0; t < tileRows; ++t) {
    const std::size_t r0 = static_cast<std::size_t>(t) * kTile, r1 = std::min(rows, r0 + kTile);
    for (std::size_t c0 = 0; c0 < cols; c0 += kTile) {
      const std::size_t c1 = std::min(cols, c0 + kTile);
      for (std::size_t r = r0; r < r1; ++r)
        for (std::size_t c = c0; c < c1; ++c) dst[c * rows + r] = src[r * cols + c];
    }
  }
}

void steps(ui::Progress& progress, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) progress.step();
}

// Replaces the array with a zero-filled one. The old block is freed first, so the two never exist
// together; the old contents are therefore lost even when the allocation throws.
template <typename T>
void remake(std::unique_ptr<T[]>& array, std::size_t count) {
  array.reset();
  array = std::make_unique<T[]>(count);
}

// Zero modes of the ascending spectrum beyond the six rigid-body ones. A
// network whose parts are not all held together by springs has more, and
// their inverse eigenvalues are meaningless.
int countExtraZeroModes(const double* eigenvalues, std::size_t n) {
  // The eigenvalues are 1-based, so index 0 is not read. Magnitudes are compared because rounding
  // can turn a zero eigenvalue slightly negative. With a largest value of 50 the limit is 5e-7;
  // eight values within it give 8 - 6 = 2 extra modes.
  double largest = 0.0;
  for (std::size_t c = 1; c <= n; ++c) largest = std::max(largest, std::fabs(eigenvalues[c]));
  const double limit = kZeroModeRatio * largest;
  std::size_t zero = 0;
  while (zero < n && std::fabs(eigenvalues[zero + 1]) <= limit) ++zero;
  return zero > kRigidModes ? static_cast<int>(zero - kRigidModes) : 0;
}

void warnExtraZeroModes(int extra, float rcAngstrom) {
  console::line(console::Warning) << "the elastic network has " << extra
                                  << " zero modes beyond the six rigid-body modes: parts of the structure are "
                                     "not held by springs; these modes are left out of the calibration and the "
                                     "response";
  std::ostringstream text;
  text << "The elastic network has " << extra
       << " zero-frequency modes beyond the six rigid-body motions: some parts of the structure are not held "
          "together by springs at the cutoff of "
       << rcAngstrom
       << " Å. These modes are left out of the calibration and of the force response. Analyse the structure "
          "again with a larger cutoff Rc to connect all its parts.";
  ui::showMessage(text.str(), "Elastic Network Setup Warning");
}

void reportFailedSolve() {
  console::line(console::Warning)
      << "the eigen solve of the Hessian failed: the elastic network analysis is stopped";
  ui::showMessage("The normal modes of the elastic network could not be calculated: the eigen solver found "
                  "values that are not numbers or did not converge. The elastic network analysis has been "
                  "stopped.",
                  "Elastic Network Setup Error");
}

// The reference road: tred2, tqli and eigsrt in place in the 1-based copy,
// whose columns 7..n then hold V.
bool referenceSolve(ElasticNetworkModel& model, ui::Progress& progress) {
  const std::size_t n = static_cast<std::size_t>(model.threeN);
  const std::size_t modes = static_cast<std::size_t>(model.modeCount);
  const std::size_t stride = n + 1;
  // Zero-filled and one longer than 3N, because the solver routines index from 1.
  const std::unique_ptr<double[]> subDiagonal(new double[stride]());
  DiagonalSymmetric::tred2(model.hessianCopy.get(), model.threeN, model.eigenvalues.get(), subDiagonal.get());
  steps(progress, 3);
  console::line() << "tred2 complete";
  const bool solved =
      DiagonalSymmetric::tqli(model.eigenvalues.get(), subDiagonal.get(), model.threeN, model.hessianCopy.get());
  steps(progress, 3);
  if (!solved) return false;
  console::line() << "tqli complete";
  DiagonalSymmetric::eigsrt(model.eigenvalues.get(), model.hessianCopy.get(), model.threeN);
  steps(progress, 3);
  remake(model.eigenvectorMatrix, n * modes);
  const long long rows = static_cast<long long>(n);
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(n * modes, parallel::kStreamingPerThread))
  for (long long r = 0; r < rows; ++r) {
    // Skips row 0 and column 0, which the 1-based layout leaves unused, and the six rigid columns.
    // For n = 9 the stride is 10, so r = 0 starts at 10 + 7 = 17 and copies the three values of
    // columns 7 to 9.
    const double* column7 = model.hessianCopy.get() + static_cast<std::size_t>(r + 1) * stride + kRigidModes + 1;
    std::copy(column7, column7 + modes, model.eigenvectorMatrix.get() + static_cast<std::size_t>(r) * modes);
  }
  // V holds every mode the copy held; the copy goes before the transpose and
  // the response matrix are made beside V.
  model.hessianCopy.reset();
  remake(model.transposedEigenvectors, modes * n);
  transposeInTiles(model.eigenvectorMatrix.get(), n, modes, model.transposedEigenvectors.get());
  return true;
}

// LAPACK's road: the eigenvectors come one per row, so the rows of the
// non-rigid modes are V transposed as they stand, and V is their transpose.
bool engineSolve(ElasticNetworkModel& model, ui::Progress& progress) {
  const std::size_t n = static_cast<std::size_t>(model.threeN);
  const std::size_t modes = static_cast<std::size_t>(model.modeCount);
  // Left uninitialised to save clearing n x n doubles; nothing reads it unless the solve succeeds.
  auto vectors = std::make_unique_for_overwrite<double[]>(n * n);
  const bool solved = symmetric_eigen::engineLowest(model.hessianCopy.get(), model.threeN, model.threeN,
                                                    model.eigenvalues.get(), vectors.get());
  // Nine steps at once, as many as the reference road makes in three groups of three, so a
  // successful solve advances the progress equally on both roads.
  steps(progress, 9);
  if (!solved) return false;
  model.hessianCopy.reset();
  // Drops the six rigid rows by moving the rest to the front, which reuses the block instead of
  // holding a second one. Source and destination overlap once there are more than six modes, hence
  // memmove and not memcpy. The block keeps its n x n size; only its first modes x n values count
  // afterwards.
  std::memmove(vectors.get(), vectors.get() + kRigidModes * n, modes * n * sizeof(double));
  model.transposedEigenvectors = std::move(vectors);
  remake(model.eigenvectorMatrix, n * modes);
  transposeInTiles(model.transposedEigenvectors.get(), modes, n, model.eigenvectorMatrix.get());
  return true;
}

}  // namespace

// Returns false for a network that is too small, when there is no Hessian copy, or when the solve
// fails. A successful solve releases the copy, so another call needs a new one. The progress
// advances by 9 steps for the solve, n for the matrices and one per non-rigid eigenvalue.
bool ElasticNetworkModel::calculateEigen(ui::Progress& progress, symmetric_eigen::Solver solver) {
  if (network::refuseTooSmallNetwork(*this, "the eigen solve") || hessianCopy == nullptr) return false;
  const std::size_t n = static_cast<std::size_t>(threeN);
  const std::size_t modes = static_cast<std::size_t>(modeCount);
  // Nothing reads the Hessian after its 1-based copy was made.
  hessian.reset();

  // Set ahead of the solve and taken back, together with the eigenvalues, if it fails.
  eigenCalculated = true;
  remake(eigenvalues, n + 1);
  console::line() << "starting diag proc..";
  console::line() << "eigen solver: " << symmetric_eigen::name(solver);
  const std::int64_t XRKstartTime = sys::performanceCounter();
  const bool solved =
      solver == symmetric_eigen::Solver::Reference ? referenceSolve(*this, progress) : engineSolve(*this, progress);
  if (!solved) {
    eigenCalculated = false;
    eigenvalues.reset();
    reportFailedSolve();
    return false;
  }
  const std::int64_t XRKnow = sys::performanceCounter();
  console::line() << "Time for calculating eigen vectors and values in seconds: "
                  << static_cast<float>(static_cast<double>(XRKnow - XRKstartTime) / XRKticksPerSecond);
  console::line() << "Constructing V, Vt and Hd...";
  steps(progress, n);

  {
    // scaledForce is replaced under the force lock, which is held for this one array only.
    MutexLock hold(forceMutex);
    remake(scaledForce, 3);
  }
  remake(inverseEigenvalues, modes);
  remake(forceDisplacement, n);
  remake(displacement, n);
  remake(baseDisplacement, n);

  extraZeroModes = countExtraZeroModes(eigenvalues.get(), n);
  std::ostringstream line;
  line.precision(6);
  for (std::size_t c = kRigidModes + 1; c <= n; ++c) {
    line << eigenvalues[c] << ' ';
    progress.step();
    // Extra zero modes come directly after the rigid six in ascending order. With two of them, c =
    // 7 and 8 store 0 and c = 9 is the first to store 1 / eigenvalue. The 0 removes the mode from
    // sums weighted by the inverse and avoids dividing by a value near zero.
    const bool zeroMode = c - (kRigidModes + 1) < static_cast<std::size_t>(extraZeroModes);
    inverseEigenvalues[c - (kRigidModes + 1)] = zeroMode ? 0.0 : 1.0 / eigenvalues[c];
  }
  console::line() << line.str();
  if (extraZeroModes > 0) warnExtraZeroModes(extraZeroModes, rc);

  zeroForces();
  remake(modeCompliance, modes);
  return true;
}

// Allocates zero-filled eigenvalue arrays in the layout calculateEigen uses: the eigenvalues
// 1-based with 3N + 1 entries, the inverse ones 0-based with one per non-rigid mode. On refusal no
// member has been changed.
bool ElasticNetworkModel::setupBlankArrays() {
  if (network::refuseTooSmallNetwork(*this, "preparing the imported eigenvalues")) return false;
  totalMaxModes = -1;
  standardData = true;
  loadResult = LoadResultModal;
  remake(inverseEigenvalues, static_cast<std::size_t>(modeCount));
  remake(eigenvalues, static_cast<std::size_t>(threeN) + 1);
  return true;
}
