/*
 * Covers the data kept around atoms for the surface: serialized records, the list of nearest
 * atoms, the lookup grid, the ordered atom list and the springs. Each test builds its own small
 * data, so the expected sizes and counts can be worked out by hand. Where the code prints, the
 * output is captured, either to compare it or to keep it out of the test log.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/console_capture.h"
#include "surface/atom_linked_list.h"
#include "surface/atom_springs.h"
#include "surface/grid.h"
#include "surface/sphere_sorter.h"
#include "surface_fixture.h"

namespace {

using testsurface::Spheres;

TEST(SurfaceRecords, SizesAndGoldenBytes) {
  std::vector<Mass*> masses;
  Atom atom({1, 2, 3}, {0, 0, 1}, "CA", 20.0f, 0, masses, "C", "12", "ALA", "A");
  std::ostringstream general, filling, network;
  serializeGeneralInfo(atom, general);
  serializeSpaceFilling(atom, filling);
  serializeXRK(atom, network);
  // The five texts hold 2 + 1 + 2 + 3 + 1 = 9 characters; without them the record takes 48 bytes,
  // as the empty atom below shows. The space filling record is four bytes longer, 57 + 4 = 61.
  EXPECT_EQ(general.str().size(), 57u);
  EXPECT_EQ(filling.str().size(), 61u);
  EXPECT_EQ(network.str().size(), 153u);
  // The explicit length 5 keeps the zero bytes, which would otherwise end the string. Expected are
  // a four-byte count of 1, low byte first, and the letter C.
  EXPECT_EQ(general.str().substr(0, 5), std::string("\x01\x00\x00\x00\x43", 5));
  EXPECT_EQ(filling.str().substr(57), std::string(4, '\0'));
  Atom empty({}, {}, "", 1.0f, 1, masses, "", "", "", "");
  std::ostringstream blank;
  serializeGeneralInfo(empty, blank);
  EXPECT_EQ(blank.str().substr(0, 4), std::string(4, '\0'));
  EXPECT_EQ(blank.str().size(), 48u);
}

TEST(SphereSorter, NearestFirstWithoutTheFarthest) {
  std::vector<DistanceInfo> list = {{100, 1}, {400, 2}, {9, 3}, {25, 4}};
  std::vector<int> out;
  // The list itself ends up in descending order, while out runs from the nearest up and leaves out
  // the entry with 400.
  SphereSorter::sortAtomList(out, list);
  EXPECT_EQ(list[0].distance, 400);
  EXPECT_EQ(list[3].distance, 9);
  EXPECT_EQ(out, (std::vector<int>{3, 4, 1}));
  // equal keys end the partition instead of stalling
  std::vector<DistanceInfo> equal(50, {7.0f, 0});
  equal.push_back({1.0f, 9});
  out.clear();
  SphereSorter::sortAtomList(out, equal);
  // Of the 51 entries only 8 come out.
  EXPECT_EQ(out.size(), 8u);
  EXPECT_EQ(out[0], 9);
}

TEST(SphereSorter, ClosestAtomsNeedTwoFriendsInReach) {
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({10, 0, 0}, 20);
  s.add({0, 20, 0}, 20);
  s.add({100, 0, 0}, 20);
  addFriend(s[0], 1);
  addFriend(s[0], 3);
  // Atom 3 is 100 away and does not count, so there is one friend in reach and no result. Atom 2
  // makes it two, and dropping the farther one leaves atom 1.
  calculateClosestAtoms(s[0], s.table);
  EXPECT_TRUE(s[0].closestAtoms.empty());
  addFriend(s[0], 2);
  calculateClosestAtoms(s[0], s.table);
  EXPECT_EQ(s[0].closestAtoms, (std::vector<int>{1}));
}

TEST(AtomGrid, CellsLookupsAndAverages) {
  Grid grid({0, 0, 0}, {100, 100, 100});
  EXPECT_FLOAT_EQ(grid.cellWidth[0], 10.0f);
  Spheres s;
  s.add({10, 10, 10}, 15);
  grid.constructGrid(s.table);
  int cells = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z) cells += grid.getCell(x, y, z)->amountOfAtoms;
  // The sphere reaches cells 0 to 2 on each axis, 27 in all, except the corner cell (2, 2, 2): its
  // nearest point (20, 20, 20) is about 17.3 away, beyond the radius 15.
  EXPECT_EQ(cells, 26);
  EXPECT_EQ(grid.getCell(2, 2, 2)->amountOfAtoms, 0);
  const struct {
    Vector3d point;
    bool found;
  } probes[] = {{{5, 5, 5}, true}, {{-1, 10, 10}, true}, {{-15, 5, 5}, false}, {{100, 5, 5}, false}};
  // The results fit truncation towards zero: -1 / 10 gives cell 0, while -15 / 10 gives -1,
  // outside the grid.
  for (const auto& probe : probes) {
    // Starts as the opposite of the expected answer, so a call that did not write it would fail.
    bool found = !probe.found;
    grid.collisionCheck(probe.point, found);
    EXPECT_EQ(found, probe.found) << probe.point.x;
  }
  EXPECT_EQ(grid.getCell(10, 0, 0), nullptr);
  testconsole::capture();
  grid.calculateAverageCellAmount();
  // A default grid has no occupied cells, so the average must come out as 0 without a division by
  // zero.
  Grid().calculateAverageCellAmount();
  EXPECT_EQ(testconsole::captured(),
            "Average: 1  Divide amount: 26  gridSize: 1000\nAverage: 0  Divide amount: 0  gridSize: 1000\n");
  bool found = true;
  EXPECT_EQ(Grid().collisionCheck({0, 0, 0}, found), nullptr);  // no cell width
  EXPECT_FALSE(found);
  EXPECT_EQ(grid.collisionCheck({1e30f, 5, 5}, found), nullptr);
}

TEST(AtomLinkedList, AscendingWithoutDuplicates) {
  Spheres s;
  for (int i = 0; i < 10; ++i) s.add({}, 1);
  AtomLinkedList list;
  EXPECT_TRUE(list.add(&s[5]));
  EXPECT_TRUE(list.add(&s[3]));
  EXPECT_TRUE(list.insert(&s[9]));
  EXPECT_FALSE(list.add(&s[3]));
  EXPECT_EQ(list.head->atom, &s[3]);
  EXPECT_EQ(list.head->next->atom, &s[5]);
  // remove unlinks the node and hands it to the caller, who has to delete it.
  AtomListNode* head = list.remove(&s[3]);
  EXPECT_EQ(head->atom, &s[3]);
  delete head;
  EXPECT_EQ(list.head->atom, &s[5]);
  EXPECT_EQ(list.remove(&s[7]), nullptr);
}

TEST(Springs, ForceAndSpringList) {
  Spheres s;
  Atom& a = s.add({0, 0, 0}, 1);
  s.add({40, 0, 0}, 1);
  s.add({0, 120, 0}, 1);
  // The distances are squares: 1600 is 40 * 40 and 14400 is 120 * 120. One spring results, because
  // atom 2 is too far away and the table has no atom 7.
  a.closestAtomDistances = {{1600, 1}, {14400, 2}, {1600, 7}};
  std::vector<SpringDirect*> all;
  testconsole::capture();
  generateSpringList(a, s.table, all);
  testconsole::captured();
  ASSERT_EQ(all.size(), 1u);
  all[0]->restLength = 38;
  double force[3];
  calculateForceOnAtom(a, force);
  // The spring is 40 long with a rest length of 38; the stretch of 2 pulls atom 0 towards atom 1
  // with 0.02.
  EXPECT_NEAR(force[0], 0.02, 1e-6);
  EXPECT_EQ(force[1], 0.0);
  s[1].closestAtomDistances = {{1600, 0}};
  generateSpringList(s[1], s.table, all);
  EXPECT_EQ(all.size(), 1u);  // shared
  for (SpringDirect* spring : all) delete spring;
}

TEST(Springs, GridIndicesKeepTheirEightSlots) {
  Spheres s;
  Atom& a = s.add({}, 1);
  const int cells[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  testconsole::capture();
  // The ninth index makes the call return false, yet the first eight are kept. The later call
  // replaces them instead of appending.
  EXPECT_FALSE(setIndicesToGrid(a, cells, 9));
  testconsole::captured();
  EXPECT_EQ(a.amountOfGridIndices, 8);
  EXPECT_EQ(a.gridIndices[7], 8);
  EXPECT_TRUE(setIndicesToGrid(a, cells, 2));
  EXPECT_EQ(a.amountOfGridIndices, 2);
}

}  // namespace
