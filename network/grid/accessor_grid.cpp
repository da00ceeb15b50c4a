// The accessor grid: per cell, the nodes whose bounding box touches it.
#include <cmath>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "surface/atom_linked_list.h"
#include "surface/atom_springs.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

}  // namespace

// Sizes the grid from the node bounds and the first node's radius, allocates it empty and lets
// setUpAccessor enter the nodes. An earlier grid is released first, so the call can be repeated;
// on refusal gridCells stays null.
void ElasticNetworkModel::constructOCTREE() {
  releaseAccessorGrid();
  if (nodes.empty() || amountOfAtoms <= 0 || nodes[0] == nullptr || !(nodes[0]->radius > 0.0f)) {
    console::line(console::Warning) << "no accessor grid: the network has no node of positive radius";
    return;
  }
  // The cell edge is three radii, so a node of this radius spans two thirds of a cell and touches
  // at most two cells per axis, eight in all.
  const float inverse = narrow(1.0 / (3.0 * nodes[0]->radius));
  for (unsigned axis = 0; axis < 3; ++axis) {
    gridMin[axis] = minCorner[axis];
    gridMax[axis] = maxCorner[axis];
    // Radius 2 gives an edge of 6; an extent of 40 is 6.67 cells, rounded to 7, and with the spare
    // cells 11.
    gridInverseCellSize[axis] = inverse;
    // two spare cells on each side
    gridCellCount[axis] =
        narrow(static_cast<float>(static_cast<int>((double(gridMax[axis]) - gridMin[axis]) * inverse + 0.5)) + 4.0);
  }
  // Cells in one x layer. With counts 11, 9 and 10 it is 90, and cell (2, 3, 4) has index 2 * 90 +
  // 10 * 3 + 4 = 214.
  gridLayerSize = narrow(double(gridCellCount[2]) * gridCellCount[1]);
  const double total = double(gridLayerSize) * gridCellCount[0];
  // Written as a negated range so that a NaN total is refused too; the upper limit also keeps the
  // total within an int.
  if (!(total >= 1.0 && total < 1e8)) {
    console::line(console::Warning) << "no accessor grid: " << total << " cells";
    gridLayerSize = 0.0f;
    return;
  }
  gridCellTotal = static_cast<int>(total);
  // The parentheses set every entry to null, which setUpAccessor takes as "no list yet".
  gridCells = new AtomLinkedList*[gridCellTotal]();
  // The bounds move out by two cells only after the counts were taken from the unwidened extent;
  // doing it earlier would count the spare cells twice.
  const double margin = 2.0 / inverse;
  for (unsigned axis = 0; axis < 3; ++axis) {
    gridMin[axis] = narrow(gridMin[axis] - margin);
    gridMax[axis] = narrow(gridMax[axis] + margin);
  }
  setUpAccessor();
}

void ElasticNetworkModel::setUpAccessor() {
  if (gridCells == nullptr) return;
  const int counts[3] = {static_cast<int>(gridCellCount[0]), static_cast<int>(gridCellCount[1]),
                         static_cast<int>(gridCellCount[2])};
  std::vector<int> noted;
  for (int i = 0; i < amountOfAtoms; ++i) {
    Atom* node = nodes[i];
    if (node == nullptr) continue;
    int lo[3], hi[3];
    bool inside = true;
    for (unsigned axis = 0; axis < 3; ++axis) {
      const double p = node->localPosition[axis], r = node->radius;
      const double first = (p - r - gridMin[axis]) * gridInverseCellSize[axis];
      const double last = (p + r - gridMin[axis]) * gridInverseCellSize[axis];
      // A node larger than the first, or off the bounds, may reach past
      // the grid: its cells are range-tested before they become indices
      // (truncation toward zero still takes -1 < first < 0 to cell 0).
      inside = inside && first > -1.0 && last < counts[axis];
      // Once one axis fails, inside stays false for the rest, so an out-of-range value is not cast
      // to int.
      lo[axis] = inside ? static_cast<int>(first) : 0;
      hi[axis] = inside ? static_cast<int>(last) : -1;
    }
    if (!inside) {
      console::line(console::Warning) << "node " << i << " reaches outside the accessor grid; not entered";
      setIndicesToGrid(*node, nullptr, 0);
      continue;
    }
    noted.clear();
    for (int x = lo[0]; x <= hi[0]; ++x)
      for (int y = lo[1]; y <= hi[1]; ++y)
        for (int z = lo[2]; z <= hi[2]; ++z) {
          const int cell = static_cast<int>(x * double(gridLayerSize) + double(gridCellCount[2]) * y + z);
          if (gridCells[cell] == nullptr) gridCells[cell] = new AtomLinkedList();
          gridCells[cell]->insert(node);
          noted.push_back(cell);
        }
    setIndicesToGrid(*node, noted.data(), static_cast<int>(noted.size()));
  }
}

bool ElasticNetworkModel::isPrimitiveIntersectingOctreeCell(float*, float*, int) { return false; }

// Frees the lists and the pointer array; entries that never got a list are null, which delete
// accepts. Resetting the pointer makes a second call do nothing, as when the destructor follows an
// earlier release.
void ElasticNetworkModel::releaseAccessorGrid() {
  if (gridCells == nullptr) return;
  for (int i = 0; i < gridCellTotal; ++i) delete gridCells[i];
  delete[] gridCells;
  gridCells = nullptr;
  gridCellTotal = 0;
}
