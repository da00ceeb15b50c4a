/*
 * Lists, for each position, the other positions nearer than a cutoff. Points are sorted into a
 * grid of cells slightly wider than the cutoff, so a search looks at the point's own cell and
 * those touching it instead of the whole cloud. Input that a grid cannot hold goes to a plain
 * comparison of all pairs. Both ways use the same strict distance test and return ascending
 * indices, and a pair within reach appears in both points' lists.
 */
#include "network/modes/neighbour_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "math/parallel_work.h"

namespace network {
namespace {

std::vector<std::vector<int>> findAllPairs(const std::vector<Vector3d>& positions, float cutoff) {
  const int n = static_cast<int>(positions.size());
  std::vector<std::vector<int>> neighbours(n);
#pragma omp parallel for schedule(dynamic, 16) num_threads(parallel::threadsFor(positions.size() * positions.size(), parallel::kStreamingPerThread))
  // A thread appends to the list of its own i alone, and j runs upwards, so the lists come out
  // sorted without locks. A NaN distance fails the test, leaving that pair out.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (j != i && positions[i].euclideanDistance(positions[j]) < cutoff) neighbours[i].push_back(j);
  return neighbours;
}

struct Grid {
  double origin[3];
  double cellSize;
  std::int64_t cells[3];
  std::vector<std::vector<int>> members;

  std::int64_t cellOf(const Vector3d& p, int axis) const {
    const double v = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    const auto c = static_cast<std::int64_t>(std::floor((v - origin[axis]) / cellSize));
    // Keeps rounding at the upper edge from leaving the grid. With origin 0 and cell size 10.01, a
    // coordinate of 25 falls in cell 2.
    return std::clamp<std::int64_t>(c, 0, cells[axis] - 1);
  }
  std::size_t flat(std::int64_t x, std::int64_t y, std::int64_t z) const {
    // With cells = {4, 3, 2}, cell (1, 2, 1) maps to (1 * 3 + 2) * 2 + 1 = 11 of 24.
    return static_cast<std::size_t>((x * cells[1] + y) * cells[2] + z);
  }
};

}  // namespace

std::vector<std::vector<int>> findNeighbours(const std::vector<Vector3d>& positions, float cutoff) {
  const std::size_t n = positions.size();
  // Written as a negation so that a NaN cutoff also ends here, with one empty list per position.
  if (!(cutoff > 0.0f) || n == 0) return std::vector<std::vector<int>>(n);

  double low[3] = {INFINITY, INFINITY, INFINITY};
  double high[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (const Vector3d& p : positions) {
    const double v[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      // A NaN or infinite coordinate has no cell, and converting it to an integer would be
      // undefined.
      if (!std::isfinite(v[a])) return findAllPairs(positions, cutoff);
      low[a] = std::min(low[a], v[a]);
      high[a] = std::max(high[a], v[a]);
    }
  }
  // A rounded distance just below the cutoff can belong to an axis gap just
  // above it; cells a little wider than the cutoff keep such pairs adjacent.
  Grid grid;
  grid.cellSize = static_cast<double>(cutoff) * 1.001;
  if (!std::isfinite(grid.cellSize)) return findAllPairs(positions, cutoff);
  // Counts in double because the product could overflow an integer before the cells are widened.
  // The size doubles until the count is at most 8n + 64, which is 864 for 100 nodes; this ends
  // because each axis shrinks towards a single cell.
  const auto cellsFor = [&](double size) {
    double count = 1.0;
    for (int a = 0; a < 3; ++a) count *= std::floor((high[a] - low[a]) / size) + 1.0;
    return count;
  };
  // A sparse cloud with a small cutoff would need far more cells than nodes:
  // wider cells only add candidates.
  const double cellBudget = 8.0 * static_cast<double>(n) + 64.0;
  while (!(cellsFor(grid.cellSize) <= cellBudget)) grid.cellSize *= 2.0;
  for (int a = 0; a < 3; ++a) {
    grid.origin[a] = low[a];
    grid.cells[a] = static_cast<std::int64_t>(std::floor((high[a] - low[a]) / grid.cellSize)) + 1;
  }
  grid.members.resize(static_cast<std::size_t>(grid.cells[0] * grid.cells[1] * grid.cells[2]));
  // Filled by one thread; the parallel search below just reads the cells.
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3d& p = positions[i];
    grid.members[grid.flat(grid.cellOf(p, 0), grid.cellOf(p, 1), grid.cellOf(p, 2))].push_back(
        static_cast<int>(i));
  }

  std::vector<std::vector<int>> neighbours(n);
// Each node checks a hundred or so candidates in the 27 cells around it.
#pragma omp parallel for schedule(dynamic, 16) num_threads(parallel::threadsFor(n * 128, parallel::kStreamingPerThread))
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3d& p = positions[i];
    const std::int64_t cx = grid.cellOf(p, 0), cy = grid.cellOf(p, 1), cz = grid.cellOf(p, 2);
    std::vector<int>& list = neighbours[i];
    // The limits trim the block of neighbouring cells at the grid's border, where flat would
    // otherwise give the index of a wrong cell.
    for (std::int64_t x = std::max<std::int64_t>(cx - 1, 0); x <= std::min(cx + 1, grid.cells[0] - 1); ++x)
      for (std::int64_t y = std::max<std::int64_t>(cy - 1, 0); y <= std::min(cy + 1, grid.cells[1] - 1); ++y)
        for (std::int64_t z = std::max<std::int64_t>(cz - 1, 0); z <= std::min(cz + 1, grid.cells[2] - 1); ++z)
          for (int j : grid.members[grid.flat(x, y, z)])
            if (static_cast<std::size_t>(j) != i && p.euclideanDistance(positions[j]) < cutoff)
              list.push_back(j);
    // Candidates arrive cell by cell, so sorting makes the order independent of the grid and equal
    // to that of findAllPairs.
    std::sort(list.begin(), list.end());
  }
  return neighbours;
}

}  // namespace network
