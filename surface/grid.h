#pragma once
// A uniform 10 x 10 x 10 grid over a box; each cell holds the atoms whose
// spheres overlap it. Answers which atom's sphere holds a probe point.
#include <memory>
#include <vector>

#include "math/vector3d.h"
#include "surface/cell.h"

class Atom;

class Grid {
 public:
  static constexpr int kDimension = 10;
  static constexpr int kSize = kDimension * kDimension * kDimension;

  int gridSize = kSize;
  int gridDimension = kDimension;
  Vector3d minCorner;
  Vector3d maxCorner;
  // 0 for a grid without corners: such a grid holds no point.
  float cellWidth[3] = {0.0f, 0.0f, 0.0f};
  // cell (x, y, z) at (gridDimension x + y) gridDimension + z
  std::unique_ptr<Cell> cells[kSize];

  Grid();
  Grid(Vector3d minimumCorner, Vector3d maximumCorner);

  // Files every atom into every cell its sphere overlaps.
  void constructGrid(std::vector<Atom*> atoms);
  // The atom whose sphere contains the point; found tells whether there is
  // one. Points outside the grid, and every point of a grid with a cell
  // width of 0, find none.
  Atom* collisionCheck(Vector3d point, bool& found) const;
  Cell* getCell(int x, int y, int z) const;
  // Touching counts as overlapping.
  static bool sphereToBox(Vector3d boxMin, Vector3d boxMax, Vector3d centre, float radius);
  // Average atoms per non-empty cell; 0 for a grid whose cells are all
  // empty.
  void calculateAverageCellAmount() const;
  // GL: the surface points of every atom, once per cell holding it.
  void renderTheIntersections() const;
  void renderTheCells() const {}
  void showGrid() const;
};
