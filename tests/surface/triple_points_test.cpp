/*
 * Checks the points where the surfaces of three atoms meet: how the search finds and stores them
 * on an atom, how a probe is tested against one, and how coinciding points are linked. The search
 * tests share one path: add the spheres, link the overlapping ones, build the cones, then call
 * calculateNewIntersections on atom 0. Where a table must be full or points must coincide,
 * hand-made points go straight into an atom's table with addToMyIntersectionPoints. Expected
 * console text is read by putting the call between testconsole::capture() and captured().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/console_capture.h"
#include "surface_fixture.h"

namespace {

using testsurface::Spheres;

// A at the origin, T at (30, 0, 0), B at (15, 25, 0), all of radius 20.
class ThreeSpheres : public ::testing::Test {
 protected:
  void SetUp() override {
    s.add({0, 0, 0}, 20);
    s.add({30, 0, 0}, 20);
    s.add({15, 25, 0}, 20);
    // linkAll pairs only atoms already in the table, so it has to follow the last add.
    s.linkAll();
    for (Atom* a : s.table) calculateCones(*a, s.table);
  }
  Spheres s;
};

TEST_F(ThreeSpheres, MeetInTwoPointsWithTheirOwnerSet) {
  ASSERT_TRUE(calculateNewIntersections(s[0], s.table));
  ASSERT_EQ(s[0].amountOfIntersectionPoints, 2);
  // Equal distance from A and T gives x = 15; from A and B, 15 * 15 + 25 y = 425, so y = 8. That
  // leaves z squared = 400 - 225 - 64 = 111.
  const float r111 = std::sqrt(111.0f);
  EXPECT_TRUE(Vector3d::isEqual(s[0].intersectionPoints[0]->coord, {15, 8, -r111}, 1e-4f));
  EXPECT_TRUE(Vector3d::isEqual(s[0].intersectionPoints[1]->coord, {15, 8, r111}, 1e-4f));
  EXPECT_TRUE(s[0].intersectionPoints[0]->doIExist(0, 1, 2));
  EXPECT_TRUE(checkPointExistence(s[0], 1, 2));
  // a second run finds every owner set stored
  calculateNewIntersections(s[0], s.table);
  EXPECT_EQ(s[0].amountOfIntersectionPoints, 2);
}

TEST_F(ThreeSpheres, ProbeTestsAtAPoint) {
  calculateNewIntersections(s[0], s.table);
  IntersectionPoint& p = *s[0].intersectionPoints[1];
  EXPECT_TRUE(p.testProximityLayer1(p.coord + Vector3d(0.5f, 0, 0), 1.0f));
  EXPECT_FALSE(p.testProximityLayer1(p.coord + Vector3d(0.6f, 0, 0), 1.0f));
  // a probe behind all three planes
  const Vector3d behind = p.coord - (p.planeNormals[0] + p.planeNormals[1] + p.planeNormals[2]);
  // Asserted first, because the -2 results below are expected only of a probe inside the wedge.
  ASSERT_TRUE(p.testLayer2ProxWithoutLoop(behind, 1.0f));
  int first = 0, second = 0, other = 0;
  // This form returns a float and reports "inside" as -2 in its last argument; the form without
  // that argument returns the -2 itself.
  EXPECT_EQ(p.latestTestStillInside(behind, first, 1.0f, second), 0.0f);
  EXPECT_EQ(second, -2);
  EXPECT_EQ(p.latestTestStillInside(behind, other, 1.0f), -2);
  EXPECT_EQ(p.testLeavingToClosestPosPlane(behind, other, 1.0f), -2);
}

TEST_F(ThreeSpheres, AFourthSphereSwallowsACandidate) {
  Spheres t;
  t.add({0, 0, 0}, 20);
  t.add({30, 0, 0}, 20);
  t.add({15, 25, 0}, 20);
  // The candidate at z = 10.54 is 1.46 from this centre, within the radius of 3; its mirror point
  // at z = -10.54 is far outside.
  t.add({15, 8, 12}, 3);  // holds (15, 8, sqrt(111))
  t.linkAll();
  for (Atom* a : t.table) calculateCones(*a, t.table);
  calculateNewIntersections(t[0], t.table);
  // The fourth sphere can bring points of its own, so the test looks for the swallowed coordinate
  // instead of a count.
  for (int i = 0; i < t[0].amountOfIntersectionPoints; ++i)
    EXPECT_FALSE(Vector3d::isEqual(t[0].intersectionPoints[i]->coord, {15, 8, std::sqrt(111.0f)}, 1e-3f));
}

// A and T of radius 25, 30 apart, meet in the circle of radius 20 about
// (15, 0, 0) in the plane x = 15; B of radius 10 centred in that plane cuts
// it in a circle of radius 10 that touches the first (30 from its centre)
// or lies apart from it (31).
TEST(TriplePoints, CirclesThatTouchOrLieApartGiveNoPointAndNoNumberThatIsNone) {
  // Even at y = 31, B is sqrt(225 + 961) = 34.4 from A and from T, less than the radii's sum of
  // 35. All pairs are therefore neighbours although the three surfaces share no point.
  for (const float y : {30.0f, 31.0f}) {
    Spheres s;
    s.add({0, 0, 0}, 25);
    s.add({30, 0, 0}, 25);
    s.add({15, y, 0}, 10);
    s.linkAll();
    for (Atom* a : s.table) calculateCones(*a, s.table);
    deleteIter(s[0], 2);  // only the circle of A and T is asked
    ASSERT_EQ(s[0].amountOfCones, 1) << y;
    testconsole::capture();
    EXPECT_TRUE(calculateNewIntersections(s[0], s.table));
    EXPECT_EQ(testconsole::captured(), "") << y;
    EXPECT_EQ(s[0].amountOfIntersectionPoints, 0) << y;
    // At y = 31 the chord would lie 20.34 from the first circle's centre, and 400 - 413.7 is
    // negative: an unguarded square root would leave NaN in these fields.
    for (const Vector3d& v : {s[0].newIntersectionA, s[0].newIntersectionB})
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << y;
  }
}

TEST(TriplePoints, FullTableRefusesThePointAndReportsIt) {
  Spheres s;
  Atom& a = s.add({0, 0, 0}, 20);
  // All these points have the owner set 0, 1, 2 and are still accepted, so adding does not itself
  // refuse a repeated owner set.
  for (int i = 0; i < kUsableIntersectionPoints; ++i)
    ASSERT_TRUE(addToMyIntersectionPoints(a, new IntersectionPoint({float(i), 0, 0}, 0, 1, 2, {}, {}, {})));
  testconsole::capture();
  EXPECT_FALSE(addToMyIntersectionPoints(a, new IntersectionPoint({}, 0, 1, 2, {}, {}, {})));
  EXPECT_NE(testconsole::captured().find("TOO MANY POINTS ADD"), std::string::npos);
  EXPECT_EQ(a.amountOfIntersectionPoints, kUsableIntersectionPoints);
}

TEST_F(ThreeSpheres, FullTableStopsTheSearchWithFailure) {
  // Owners 8 and 9 keep these points from matching the set 0, 1, 2; otherwise the search could
  // take its point as already stored and never meet the full table.
  for (int i = 0; i < kUsableIntersectionPoints; ++i)
    addToMyIntersectionPoints(s[0], new IntersectionPoint({float(i), 0, 0}, 0, 8, 9, {}, {}, {}));
  testconsole::capture();
  EXPECT_FALSE(calculateNewIntersections(s[0], s.table));
  EXPECT_NE(testconsole::captured().find("TOO MANY POINTS"), std::string::npos);
  EXPECT_EQ(s[0].amountOfIntersectionPoints, kUsableIntersectionPoints);
}

TEST(TriplePoints, RetiredOperationsOnlySaySo) {
  Spheres s;
  Atom& a = s.add({0, 0, 0}, 20);
  testconsole::capture();
  removeFromIntersectionList(a, 3);
  removeIntersectionData(a, s.table);
  EXPECT_EQ(testconsole::captured(), "NO LONGER USED\nremoveIntersectionDATA no longer used\n");
}

TEST(TriplePoints, CoincidingPointsLinkAndUnlinkOnBothSides) {
  Spheres s;
  Atom& a = s.add({0, 0, 0}, 20);
  Atom& b = s.add({1, 0, 0}, 20);
  addToMyIntersectionPoints(a, new IntersectionPoint({5, 5, 5}, 0, 1, 2, {}, {}, {}));
  addToMyIntersectionPoints(a, new IntersectionPoint({5.005f, 5, 5}, 0, 1, 3, {}, {}, {}));
  addToMyIntersectionPoints(a, new IntersectionPoint({5.02f, 5, 5}, 0, 1, 4, {}, {}, {}));
  addToMyIntersectionPoints(a, new IntersectionPoint({5, 5, 5}, 2, 1, 0, {}, {}, {}));  // same owner set
  calculateSecondPassIntersections(a);
  IntersectionPoint* p = a.intersectionPoints[0];
  IntersectionPoint* q = a.intersectionPoints[1];
  // Only q is linked to p: it is 0.005 away with other owners. The fourth point has p's own owner
  // set, and the third is 0.02 from p and 0.015 from q, which is too far.
  ASSERT_EQ(p->amountOfExtraPoints, 1);
  EXPECT_EQ(p->extraPoints[0], q);
  EXPECT_EQ(q->extraPoints[0], p);
  EXPECT_EQ(a.intersectionPoints[2]->amountOfExtraPoints, 0);
  // a point of another atom linked to p goes with its atom: p forgets it
  auto* foreign = new IntersectionPoint({5, 5, 5}, 1, 5, 6, {}, {}, {});
  addToMyIntersectionPoints(b, foreign);
  testconsole::capture();
  checkForSimilarPoints(a, foreign);
  testconsole::captured();
  ASSERT_EQ(p->amountOfExtraPoints, 2);
  // Without the unlinking, p would go on pointing to a point that b no longer holds.
  blanketRemove(b);
  EXPECT_EQ(p->amountOfExtraPoints, 1);
  EXPECT_EQ(p->extraPoints[0], q);
  EXPECT_EQ(b.amountOfIntersectionPoints, 0);
}

TEST(TriplePoints, OwnerSetsAndVolumeSign) {
  const IntersectionPoint p({}, 9, 5, 7, {}, {}, {});
  EXPECT_TRUE(p.doIExist(5, 7, 9));
  EXPECT_FALSE(p.doIExist(9, 5, 8));
  EXPECT_EQ(IntersectionPoint::VolumeSign({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), 0);
  // Six times this tetrahedron's volume is 0.4, which still counts as flat; the next one gives 1
  // and gets a sign.
  EXPECT_EQ(IntersectionPoint::VolumeSign({0, 0, 0.4f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 0);
  EXPECT_EQ(IntersectionPoint::VolumeSign({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 1);
}

}  // namespace
