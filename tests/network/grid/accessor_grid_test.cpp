#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "surface/atom_linked_list.h"

namespace {

class AccessorGrid : public ::testing::Test {
 protected:
  // Nodes of the given radii at the given positions; the first sets the
  // cell edge (three radii).
  void build(const std::vector<Vector3d>& positions, const std::vector<float>& radii) {
    testconsole::capture();
    model.setupAtomArrays(static_cast<int>(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
      nodes.push_back(std::make_unique<Atom>(positions[i], Vector3d(), "C Alpha", radii[i], static_cast<int>(i),
                                             masses, "C", "1", "ALA", "A"));
      model.addAtomToOriginalList(nodes.back().get(), static_cast<int>(i));
    }
    model.calcMinMax();
    model.constructOCTREE();
    console = testconsole::captured();
  }
  int cellsHolding(int node) const {
    int count = 0;
    for (int c = 0; c < model.gridCellTotal; ++c)
      for (const AtomListNode* n = model.gridCells[c] ? model.gridCells[c]->head : nullptr; n; n = n->next)
        count += n->atom->index == node;
    return count;
  }
  void TearDown() override {
    testconsole::capture();
    model.releaseAccessorGrid();
    testconsole::captured();
  }
  std::vector<Mass*> masses;
  std::vector<std::unique_ptr<Atom>> nodes;
  ElasticNetworkModel model;
  std::string console;
};

TEST_F(AccessorGrid, CellsOfThreeRadiiWithTwoSpareCellsOnEachSide) {
  build({{0, 0, 0}, {40, 0, 0}}, {6, 6});
  EXPECT_FLOAT_EQ(model.gridInverseCellSize[0], 1.0f / 18.0f);
  // x extent 52 (bounds -6..46): 52/18 + 0.5 rounds to 3, plus 4
  EXPECT_EQ(model.gridCellCount[0], 7.0f);
  EXPECT_EQ(model.gridCellCount[1], 5.0f);
  EXPECT_EQ(model.gridCellTotal, 7 * 5 * 5);
  // the node bounds lie 0.1 beyond the spheres
  EXPECT_FLOAT_EQ(model.gridMin[0], -6.1f - 36.0f);
}

TEST_F(AccessorGrid, NodesEnterOneToEightCells) {
  // bounds -6..., gridMin -42: node 0's box -6..6 lies in cell 2 on each
  // axis; node 1 at 12 straddles 12-6-(-42) = 48 .. 60 over the edge at 54.
  build({{0, 0, 0}, {12, 12, 12}}, {6, 6});
  EXPECT_EQ(nodes[0]->amountOfGridIndices, 1);
  EXPECT_EQ(cellsHolding(0), 1);
  EXPECT_EQ(nodes[1]->amountOfGridIndices, 8);
  EXPECT_EQ(cellsHolding(1), 8);
  // entering again leaves one entry per cell
  model.setUpAccessor();
  EXPECT_EQ(cellsHolding(1), 8);
}

TEST_F(AccessorGrid, LargerNodesStayWithinTheGridAndTheirEightSlots) {
  build({{0, 0, 0}, {30, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {6, 6, 40, 60});
  // node 2 touches 5 cells per axis: all are filled, 8 are noted
  EXPECT_EQ(cellsHolding(2), 125);
  EXPECT_EQ(nodes[2]->amountOfGridIndices, SuperAtom::kMaxGridIndices);
  EXPECT_NE(console.find("lies in 125 grid cells"), std::string::npos);
  // node 3 reaches outside the grid: left out, nothing written past it
  EXPECT_EQ(nodes[3]->amountOfGridIndices, 0);
  EXPECT_EQ(cellsHolding(3), 0);
  EXPECT_NE(console.find("node 3 reaches outside the accessor grid"), std::string::npos);
}

TEST_F(AccessorGrid, AnEmptyNetworkGetsNoGrid) {
  testconsole::capture();
  model.constructOCTREE();
  testconsole::captured();
  EXPECT_EQ(model.gridCells, nullptr);
  EXPECT_FALSE(model.isPrimitiveIntersectingOctreeCell(nullptr, nullptr, 0));
}

}  // namespace
