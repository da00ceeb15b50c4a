// FileHandle's older elastic network path: connectivity, Hessian with spring
// constant 1.0, eigen decomposition and a text dump of the matrices.
#include <cmath>
#include <fstream>
#include <numeric>

#include "math/diagonal_symmetric.h"
#include "pdb_loading/file_handle.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"

namespace {

// Compared with a strict less-than, so two nodes exactly 11.0 apart get no spring.
constexpr double kCutoffAngstrom = 11.0;

double distanceBetween(const FileHandle::CoordData& a, const FileHandle::CoordData& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// 3N - 6 modes need at least three nodes.
bool enoughNodes(int n) {
  // Three nodes give 3 * 3 - 6 = 3 modes; two would give none and leave the mode matrices empty.
  if (n >= 3) return true;
  console::line(console::Warning) << "The older Hessian path needs at least three nodes; the file has " << n;
  return false;
}

// A spring between two nodes at one position has no direction: its block
// would be 0 / 0.
bool nodesApart(const std::vector<FileHandle::CoordData>& nodes) {
  // Compares only pairs found in the neighbour lists, so these must be filled first. The test is
  // for exactly zero; nodes a tiny distance apart still pass.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (int j : nodes[i].neighbours)
      if (j != static_cast<int>(i) && distanceBetween(nodes[i], nodes[j]) == 0.0) {
        console::line(console::Warning) << "Nodes " << i << " and " << j
                                        << " lie at one position; the older Hessian path builds no Hessian";
        return false;
      }
  return true;
}

void writeRow(std::ofstream& out, const double* row, int count) {
  for (int c = 0; c < count; ++c) out << row[c] << " ";
  out << " |ENDROW| \n";
}

}  // namespace

// Tests each pair from both ends, so a link stands in both nodes' lists. constructHessianMatrix
// relies on this to fill the block rows of both nodes.
bool FileHandle::buildConnectivityMatrix() {
  const int n = static_cast<int>(coordDataList.size());
  if (!enoughNodes(n)) return false;
  int links = 0;
  for (int i = 0; i < n; ++i) {
    CoordData& record = coordDataList[i];
    // A node is also entered in its own list, uncounted; nodesApart and constructHessianMatrix
    // step over that entry.
    record.neighbours.push_back(i);
    for (int j = 0; j < n; ++j)
      if (j != i && distanceBetween(record, coordDataList[j]) < kCutoffAngstrom) {
        record.neighbours.push_back(j);
        ++links;
      }
  }
  // Links are counted from both ends, hence the halving on output: three nodes all within the
  // cutoff give 6 links and 3 springs.
  springCount += links;
  console::line() << "total springs in file: " << springCount / 2;
  return true;
}

bool FileHandle::constructHessianMatrix() {
  const int n = static_cast<int>(coordDataList.size());
  if (!enoughNodes(n) || !nodesApart(coordDataList)) return false;
  amountOfCAlphaAtoms = n;
  console::line() << "Constructing Hessian matrix from " << n << " C alpha atoms...";
  const int size = 3 * n;
  hessian2D.assign(static_cast<std::size_t>(size) * size, 0.0);
  hessian1DSize = (size + 1) * (size + 1);
  console::line() << "1D array size" << hessian1DSize;
  springConstant = 1.0;
  // Adds one spring's 3 x 3 block. Dividing by the squared length leaves only the direction to
  // count: d = (3, 0, 4) has d2 = 25, so row 0, column 2 changes by 12 / 25 = 0.48 whatever the
  // scale of d.
  auto block = [&](int i, int j, const double d[3], double sign) {
    const double d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        hessian2D[static_cast<std::size_t>(3 * i + r) * size + 3 * j + c] += sign * springConstant * d[r] * d[c] / d2;
  };
  for (int i = 0; i < n; ++i) {
    const CoordData& a = coordDataList[i];
    for (int j : a.neighbours) {
      if (j == i) continue;
      const CoordData& b = coordDataList[j];
      const double d[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
      // Only row i is written here; row j gets its share when the outer loop reaches j.
      // Subtracting off the diagonal what is added on it makes the blocks of each row sum to zero.
      block(i, j, d, -1.0);
      block(i, i, d, 1.0);
    }
  }
  // Row 0 and column 0 stay zero as padding for the 1-based layout. With three nodes the side is
  // 10, and hessian2D[0] lands at index 11.
  hessian1D.assign(static_cast<std::size_t>(hessian1DSize), 0.0);
  for (int r = 1; r <= size; ++r)
    for (int c = 1; c <= size; ++c)
      hessian1D[static_cast<std::size_t>(r) * (size + 1) + c] = hessian2D[static_cast<std::size_t>(r - 1) * size + c - 1];
  return true;
}

// Run constructHessianMatrix before each call: the solver gets hessian1D itself, and the
// eigenvectors are then read back from that same array. Before the first construction
// amountOfCAlphaAtoms is 0, so the call is refused.
bool FileHandle::calculateEigen() {
  if (!enoughNodes(amountOfCAlphaAtoms) || hessian1D.empty()) return false;
  const int size = 3 * amountOfCAlphaAtoms;
  const int modes = size - 6;
  eigenvalues.assign(size + 1, 0.0);
  std::vector<double> work(size + 1, 0.0);
  const std::int64_t start = sys::performanceCounter();
  const bool solved = DiagonalSymmetric::solve(hessian1D.data(), size, eigenvalues.data(), work.data());
  const double seconds = double(sys::performanceCounter() - start) / double(sys::performanceFrequency());
  console::line() << "Time for calculating eigen vectors and values in file class: " << seconds;
  // After a failed solve the mode matrices, inverse eigenvalues and forces keep their earlier
  // contents.
  if (!solved) return false;
  console::line() << "Constructing V, Vt and Hd...";
  modeMatrix.assign(static_cast<std::size_t>(size) * modes, 0.0);
  modeMatrixT.assign(static_cast<std::size_t>(modes) * size, 0.0);
  inverseEigenvalues.assign(modes, 0.0);
  for (int r = 0; r < size; ++r)
    for (int m = 0; m < modes; ++m) {
      // The + 1 skips the padding row; the + 7 skips the padding column and the first six
      // eigenvectors. With three nodes, m runs from 0 to 2 and reads columns 7 to 9.
      const double v = hessian1D[static_cast<std::size_t>(r + 1) * (size + 1) + m + 7];
      modeMatrix[static_cast<std::size_t>(r) * modes + m] = v;
      modeMatrixT[static_cast<std::size_t>(m) * size + r] = v;
    }
  // Uses the same offset as the eigenvector columns, so entry m belongs to column m of modeMatrix.
  for (int m = 0; m < modes; ++m) inverseEigenvalues[m] = 1.0 / eigenvalues[m + 7];
  // resize keeps old values when the size is unchanged, so zeroForces must follow.
  for (auto& forces : coordinateForces) forces.resize(size);
  for (auto& forces : modeForces) forces.resize(modes);
  zeroForces();
  return true;
}

// Keeps the sizes as they are; before calculateEigen has sized the vectors this does nothing.
void FileHandle::zeroForces() {
  for (auto& forces : coordinateForces) std::fill(forces.begin(), forces.end(), 0.0);
  for (auto& forces : modeForces) std::fill(forces.begin(), forces.end(), 0.0);
}

// Steps not yet run leave their sections empty under the headings. After calculateEigen the 1D
// section shows what the solver left, while hessian2D still holds the matrix as built.
bool FileHandle::printHessianMatrix() const {
  std::ofstream out("hessianMatrixFILEOPENCLASS.txt");
  if (!out) {
    console::line(console::Warning) << "Unable to write hessianMatrixFILEOPENCLASS.txt";
    return false;
  }
  const int size = 3 * amountOfCAlphaAtoms;
  const int modes = static_cast<int>(inverseEigenvalues.size());
  out << "original hessian\n\n";
  for (int r = 0; r < size && !hessian2D.empty(); ++r) {
    for (int c = 0; c < size; ++c) out << " " << hessian2D[static_cast<std::size_t>(r) * size + c];
    out << "\n";
  }
  out << "\n\nHessian in 1D array\n";
  for (int r = 0; r <= size && !hessian1D.empty(); ++r) writeRow(out, &hessian1D[static_cast<std::size_t>(r) * (size + 1)], size + 1);
  out << "\n\nV in 1D form as single array\n";
  // Only the first six rows of V are written; Vt below is written whole.
  for (int r = 0; r < 6 && r < size && !modeMatrix.empty(); ++r) writeRow(out, &modeMatrix[static_cast<std::size_t>(r) * modes], modes);
  out << "\n\nVt: \n";
  for (int m = 0; m < modes; ++m) writeRow(out, &modeMatrixT[static_cast<std::size_t>(m) * size], size);
  out << "\n\nEigen Values d: \n";
  double totalD = 0.0;
  for (int i = 1; i < static_cast<int>(eigenvalues.size()); ++i) {
    out << eigenvalues[i] << " ";
    totalD += eigenvalues[i];
  }
  out << "\n\nEigen Values Hd: \n";
  for (double v : inverseEigenvalues) out << v << " ";
  const double totalHd = std::accumulate(inverseEigenvalues.begin(), inverseEigenvalues.end(), 0.0);
  out << "\n\nTotal d: " << totalD << "\nTotal Hd: " << totalHd << "\n\nTotal Number of Springs: " << springCount / 2
      << "\n";
  return static_cast<bool>(out);
}
