/*
 * Builds the 3N x 3N Hessian of the elastic network from the springs listed in the nodes'
 * connections. The matrix is cleared, each node then fills its own three rows, and the result is
 * copied into a flat array with an extra leading row and column for indices that start at 1. The
 * connection lists, node indices and positions must therefore be final before the build. A network
 * that is too small or a failed allocation ends it with false.
 */
#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

#include "math/array_2d.h"
#include "math/parallel_work.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/model/network_size.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompter.h"

namespace {

// The super-element of a spring from node i to node m: d d^T / |d|^2 with
// d = (position of i) - (position of m), the six distinct entries in the
// order xx, yy, zz, xy, xz, yz.
struct SpringTerms {
  double xx, yy, zz, xy, xz, yz;
};

SpringTerms springTerms(const Vector3d& from, const Vector3d& to) {
  const double dx = double(from.x) - to.x;
  const double dy = double(from.y) - to.y;
  const double dz = double(from.z) - to.z;
  const double r2 = dx * dx + dy * dy + dz * dz;
  // The two positions must differ, since r2 = 0 would divide by zero. For d = (3, 0, 4), r2 is 25
  // and the terms are xx = 0.36, zz = 0.64, xz = 0.48 and zero for the rest.
  return {dx * dx / r2, dy * dy / r2, dz * dz / r2, dx * dy / r2, dx * dz / r2, dy * dz / r2};
}

void writeBlock(double** hessian, std::size_t row, std::size_t column, const SpringTerms& t, double scale) {
  double* r0 = hessian[row] + column;
  double* r1 = hessian[row + 1] + column;
  double* r2 = hessian[row + 2] + column;
  r0[0] = scale * t.xx, r0[1] = scale * t.xy, r0[2] = scale * t.xz;
  r1[0] = scale * t.xy, r1[1] = scale * t.yy, r1[2] = scale * t.yz;
  r2[0] = scale * t.xz, r2[1] = scale * t.yz, r2[2] = scale * t.zz;
}

// Only the blocks of springs are written, so the work grows with the number
// of springs; the rest of the row stays at the zero it was cleared to.
void fillNodeRows(double** hessian, const Atom& node, double gamma) {
  // A node writes to rows 3i to 3i + 2 and no others, so threads need no lock as long as the
  // indices are distinct.
  const std::size_t i = static_cast<std::size_t>(node.index);
  SpringTerms diagonal{0, 0, 0, 0, 0, 0};
  for (int e = 0; e < node.amountOfConnectedAtoms; ++e) {
    const Atom& other = *node.connectedAtoms[e];
    // A link to itself would have zero length and put NaN in the block.
    if (&other == &node) continue;
    const SpringTerms t = springTerms(node.localPosition, other.localPosition);
    // Summing the spring terms here and negating them off the diagonal makes the blocks of a row
    // cancel, so shifting the whole network costs no energy. A partner must be listed once: a
    // repeat would be added here again, while its own block is merely overwritten.
    diagonal = {diagonal.xx + t.xx, diagonal.yy + t.yy, diagonal.zz + t.zz,
                diagonal.xy + t.xy, diagonal.xz + t.xz, diagonal.yz + t.yz};
    // The mirrored block is written when the other node is processed, so the matrix is symmetric
    // only if both ends list the spring.
    writeBlock(hessian, 3 * i, 3 * static_cast<std::size_t>(other.index), t, -gamma);
  }
  writeBlock(hessian, 3 * i, 3 * i, diagonal, gamma);
}

void releaseHessian(ElasticNetworkModel& model) {
  model.hessian.reset();
  model.hessianCopy.reset();
}

}  // namespace

bool ElasticNetworkModel::constructHessianMatrix(ui::Progress& progress) {
  if (network::refuseTooSmallNetwork(*this, "building the Hessian")) return false;
  const std::size_t n = static_cast<std::size_t>(threeN);
  // Three nodes give n = 9, a stride of 10 and 100 entries; hessian[0][0] lands at 1 * 10 + 1 =
  // 11.
  const std::size_t stride = n + 1;
  console::line() << "Constructing Hessian matrix from " << amountOfAtoms << " C alpha atoms...";
  // Frees the old matrices first, so that they do not share memory with the new ones.
  releaseHessian(*this);
  try {
    hessian = AllocateOwned2DArray<double>(threeN, threeN);
    const std::size_t copySize = stride * stride;
    hessianCopySize = static_cast<int>(copySize);
    console::line() << "1D array size" << copySize;
    // Left uninitialised to save a pass over the memory; the padding row and column are zeroed
    // explicitly below.
    hessianCopy = std::make_unique_for_overwrite<double[]>(copySize);
  } catch (const std::bad_alloc&) {
    // If the second allocation failed, the first matrix is still held and is dropped here.
    releaseHessian(*this);
    console::line(console::Warning) << "not enough memory for the Hessian of " << amountOfAtoms << " nodes";
    ui::showMessage("There is not enough memory for the Hessian matrix of " + std::to_string(amountOfAtoms) +
                        " nodes. The elastic network analysis has been stopped.",
                    "Elastic Network Setup Error");
    return false;
  }

  // This method uses 1 + N + 3N of these steps: 401 of 1210 for 100 nodes.
  progress.setMaximum(12 * amountOfAtoms + 10);
  springConstant = 1.0;
  const double gamma = springConstant;

  const long long rows = static_cast<long long>(n);
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(n * n, parallel::kStreamingPerThread))
  for (long long r = 0; r < rows; ++r) std::fill(hessian[r], hessian[r] + n, 0.0);
  console::line() << "Hessian at zero value...";
  progress.step();

#pragma omp parallel for schedule(dynamic, 8) num_threads(parallel::threadsFor(9 * static_cast<std::size_t>(std::max(springCount, 0)), parallel::kStreamingPerThread))
  for (int i = 0; i < amountOfAtoms; ++i) fillNodeRows(hessian.get(), *nodes[i], gamma);
  // Stepped after the parallel loop, so that progress is called from one thread.
  for (int i = 0; i < amountOfAtoms; ++i) progress.step();
  console::line() << "Hessian after calculation...";

  std::fill(hessianCopy.get(), hessianCopy.get() + stride, 0.0);
#pragma omp parallel for schedule(static) num_threads(parallel::threadsFor(n * n, parallel::kStreamingPerThread))
  for (long long r = 1; r <= rows; ++r) {
    double* out = hessianCopy.get() + static_cast<std::size_t>(r) * stride;
    out[0] = 0.0;
    std::copy(hessian[r - 1], hessian[r - 1] + n, out + 1);
  }
  for (std::size_t r = 1; r <= n; ++r) progress.step();
  return true;
}
