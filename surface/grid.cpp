/*
 * Divides a box into equal cells, files atoms by sphere overlap and answers a point query from a
 * single cell. One cell is enough because an atom is filed in each cell its sphere touches. The
 * corners come with the constructor, and constructGrid has to run before collisionCheck can find
 * an atom.
 */
#include "surface/grid.h"

#include <cmath>

#include "molecule/atom.h"
#include "platform/console/console.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

}  // namespace

Grid::Grid() {
  for (auto& cell : cells) cell = std::make_unique<Cell>();
}

Grid::Grid(Vector3d minimumCorner, Vector3d maximumCorner) : Grid() {
  minCorner = minimumCorner;
  maxCorner = maximumCorner;
  for (unsigned axis = 0; axis < 3; ++axis)
    cellWidth[axis] = narrow((double(maxCorner[axis]) - minCorner[axis]) / gridDimension);
}

// The cells are not emptied first, so a second call files its atoms beside the earlier ones.
void Grid::constructGrid(std::vector<Atom*> atoms) {
  const int last = gridDimension - 1;
  for (Atom* atom : atoms)
    for (int x = 0; x < gridDimension; ++x)
      for (int y = 0; y < gridDimension; ++y)
        for (int z = 0; z < gridDimension; ++z) {
          const int at[3] = {x, y, z};
          float lo[3], hi[3];
          for (int axis = 0; axis < 3; ++axis) {
            // The lower face is measured from minCorner and the upper from maxCorner, so the
            // outermost faces fall on the corners despite rounding. For a box from 0 to 50 the
            // width is 5, and index 2 runs from 10 to 50 - 7 * 5 = 15.
            lo[axis] = narrow(minCorner[axis] + double(at[axis]) * cellWidth[axis]);
            hi[axis] = narrow(maxCorner[axis] - double(last - at[axis]) * cellWidth[axis]);
          }
          if (sphereToBox(Vector3d(lo), Vector3d(hi), atom->localPosition, atom->radius))
            cells[(gridDimension * x + y) * gridDimension + z]->addAtomToEnd(atom);
        }
}

Atom* Grid::collisionCheck(Vector3d point, bool& found) const {
  found = false;
  int at[3];
  for (unsigned axis = 0; axis < 3; ++axis) {
    // Tested in double before it becomes an integer; a zero width or a
    // point far outside gives no cell.
    const double position = (double(point[axis]) - minCorner[axis]) / cellWidth[axis];
    // The range is written as a negated test so that NaN, which 0 / 0 gives for a zero width, is
    // refused as well.
    if (!(position > -1.0 && position < gridDimension)) return nullptr;
    // The conversion truncates towards zero, so positions of 0.7 and -0.5 both give index 0.
    at[axis] = static_cast<int>(position);
  }
  Cell* cell = getCell(at[0], at[1], at[2]);
  if (cell == nullptr) return nullptr;
  Atom* atom = cell->checkHIPAgainstList(point);
  found = atom != nullptr;
  return atom;
}

Cell* Grid::getCell(int x, int y, int z) const {
  if (x < 0 || y < 0 || z < 0 || x >= gridDimension || y >= gridDimension || z >= gridDimension) return nullptr;
  return cells[(gridDimension * x + y) * gridDimension + z].get();
}

bool Grid::sphereToBox(Vector3d boxMin, Vector3d boxMax, Vector3d centre, float radius) {
  // Sums the squared distance from the centre to the nearest point of the box; an axis on which
  // the centre lies between the faces adds nothing. For a box from 0 to 5 on each axis, centre (8,
  // 9, 2) and radius 5, the sum is 9 + 16 = 25, which just touches and counts.
  float sum = 0.0f;
  for (unsigned axis = 0; axis < 3; ++axis) {
    const double c = centre[axis];
    if (c < boxMin[axis]) {
      sum = narrow(sum + (c - boxMin[axis]) * (c - boxMin[axis]));
    } else if (c > boxMax[axis]) {
      sum = narrow(sum + (c - boxMax[axis]) * (c - boxMax[axis]));
    }
  }
  return double(sum) <= double(radius) * radius;
}

void Grid::calculateAverageCellAmount() const {
  int total = 0, filled = 0;
  for (const auto& cell : cells)
    if (cell->amountOfAtoms > 0) {
      total += cell->amountOfAtoms;
      ++filled;
    }
  // Integer division: 7 entries in 2 filled cells print 3. An atom counts once for each cell that
  // holds it.
  console::line() << "Average: " << (filled > 0 ? total / filled : 0) << "  Divide amount: " << filled
                  << "  gridSize: " << gridSize;
}
