#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/console_capture.h"
#include "surface_fixture.h"

namespace {

using testsurface::Spheres;

TEST(Circles, ExamplesOfEqualAndUnequalSpheres) {
  float h = 0, rc = 0;
  // h is the distance from the first centre to the plane of the circle, (d*d + R*R - r*r) / (2*d),
  // and rc follows from Pythagoras. Here that is 900 / 60 = 15 and sqrt(400 - 225); the next case
  // gives 700 / 40 = 17.5.
  ASSERT_TRUE(calculateCircle({30, 0, 0}, 20, 20, h, rc));
  EXPECT_FLOAT_EQ(h, 15.0f);
  EXPECT_FLOAT_EQ(rc, std::sqrt(175.0f));
  ASSERT_TRUE(calculateCircle({20, 0, 0}, 20, 10, h, rc));
  EXPECT_FLOAT_EQ(h, 17.5f);
  EXPECT_FLOAT_EQ(rc, std::sqrt(20.0f * 20 - 17.5f * 17.5f));
}

TEST(Circles, NestedOrCoincidentSpheresGiveNoCircleAndNoCones) {
  float h = -1, rc = -1;
  EXPECT_FALSE(calculateCircle({2, 0, 0}, 20, 5, h, rc));  // inside
  EXPECT_FALSE(calculateCircle({0, 0, 0}, 20, 20, h, rc));  // same centre
  EXPECT_FALSE(calculateCircle({10, 0, 0}, 20, 10, h, rc));  // touching from inside
  EXPECT_FALSE(calculateCircle({30, 0, 0}, 20, 10, h, rc));  // touching from outside
  EXPECT_EQ(h, -1.0f);
  EXPECT_EQ(rc, -1.0f);
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({2, 0, 0}, 5);
  s.add({-10, 0, 0}, 10);  // touches the first from inside
  s.linkAll();
  calculateCones(s[0], s.table);
  EXPECT_EQ(s[0].amountOfCones, 0);
  EXPECT_EQ(s[1].coneListHead, nullptr);
  EXPECT_EQ(s[2].coneListHead, nullptr);
}

// A (0, 0, 0) and B (30, 0, 0) of radius 20 meet in the circle of radius
// sqrt(175) about (15, 0, 0) in the plane x = 15. A third sphere of radius
// 16 whose centre lies 5 off that plane cuts it in a circle of radius
// sqrt(231) that holds the whole circle.
TEST(Cones, ACircleCoveredByAThirdSphereIsBuriedOnEitherSideOfItsPlane) {
  struct Case {
    Vector3d centre;
    float radius;
    bool buried;
  };
  const Case cases[] = {
      {{20, 0, 0}, 16, true},   // on B's side
      {{10, 0, 0}, 16, true},   // on A's side
      {{20, 1, 0}, 16, true},   // off the axis, still covering
      {{10, 0, -1}, 16, true},
      {{20, 0, 0}, 14, false},  // cuts the plane in a circle smaller than the ring
      {{10, 4, 0}, 16, false},  // covers only part of the ring
  };
  for (const Case& c : cases) {
    Spheres s;
    s.add({0, 0, 0}, 20);
    s.add({30, 0, 0}, 20);
    s.add(c.centre, c.radius);
    s.linkAll();
    calculateCones(s[0], s.table);
    bool found = false;
    findConeWithThisNeighbour(s[0], 1, found);
    EXPECT_EQ(found, !c.buried) << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    // Asked of either twin, the burial test gives the same answer.
    Cone a(&s[0], nullptr, {15, 0, 0}, {0, 0, 0}, std::sqrt(175.0f), 15);
    Cone b(&s[1], &a, {15, 0, 0}, {30, 0, 0}, std::sqrt(175.0f), 15);
    a.setConeNeighbour(&b);
    EXPECT_EQ(amIWithinAnotherSphere(s[0], s.table, &a), c.buried);
    EXPECT_EQ(amIWithinAnotherSphere(s[0], s.table, &b), c.buried);
  }
}

TEST(Cones, TwinsAreBuiltOnceFromEitherSide) {
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({30, 0, 0}, 20);
  s.linkAll();
  calculateCones(s[0], s.table);
  calculateCones(s[1], s.table);
  ASSERT_EQ(s[0].amountOfCones, 1);
  ASSERT_EQ(s[1].amountOfCones, 1);
  const Cone* a = s[0].coneListHead->cone;
  const Cone* b = s[1].coneListHead->cone;
  EXPECT_EQ(a->myNeighbour, b);
  EXPECT_EQ(b->myNeighbour, a);
  EXPECT_FLOAT_EQ(a->height, 15.0f);
  EXPECT_FLOAT_EQ(b->height, 15.0f);
  // The base lies 15 along x from atom 0 and the normal points back at its centre, so a probe at x
  // = 5 is within the cone's length and one at x = 20 is past the base.
  EXPECT_EQ(a->localBaseCoord, Vector3d(15, 0, 0));
  EXPECT_EQ(a->planeNormal, Vector3d(-1, 0, 0));
  EXPECT_TRUE(a->checkConeIntersection({5, 1, 0}, 1.0f));
  EXPECT_FALSE(a->checkConeIntersection({20, 1, 0}, 1.0f));
  Cone* near = s[0].coneListHead->cone;
  // The point is already in the plane x = 15, so it only moves towards the axis, from y = 20 to
  // sqrt(175), about 13.23. The call also leaves the projection in projectedPoint.
  const Vector3d onCircle = near->closestVectorOnCircle({15, 20, 0}, 1.0f, 0.0f);
  EXPECT_TRUE(Vector3d::isEqual(onCircle, {15, std::sqrt(175.0f), 0}, 1e-5f));
  EXPECT_EQ(near->projectedPoint, Vector3d(15, 20, 0));
  // Starts as true so that the false below proves the lookup wrote it.
  bool found = true;
  EXPECT_EQ(findConeCentreWithThisNeighbour(s[0], 7, found), Vector3d(-6, -6, -6));
  EXPECT_FALSE(found);
}

TEST(Cones, DeletingOneTwinLeavesNoDanglingReference) {
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({30, 0, 0}, 20);
  s.add({0, 30, 0}, 20);
  // Atoms 1 and 2 are about 42.4 apart, more than their radii add up to, so each has one cone,
  // towards atom 0, which has two.
  s.linkAll();
  for (Atom* a : s.table) calculateCones(*a, s.table);
  ASSERT_EQ(s[0].amountOfCones, 2);
  // deleteIter on the only cone of atom 1 towards atom 0
  bool twinFound = false;
  const Cone* twinOfDeleted = findConeWithThisNeighbour(s[1], 0, twinFound);
  ASSERT_NE(twinOfDeleted, nullptr);
  EXPECT_TRUE(deleteIter(s[1], 0));
  bool found = false;
  Cone* left = findConeWithThisNeighbour(s[0], 1, found);
  EXPECT_FALSE(found);  // its twin is gone, so it no longer names atom 1
  EXPECT_EQ(s[0].coneListHead->cone->myNeighbour, nullptr);
  EXPECT_EQ(left, nullptr);
  // the second cone of atom 0 is not first: deleting it leaves its twin,
  // whose reference is cleared
  Cone* second = s[0].coneListHead->next->cone;
  Cone* twin = second->myNeighbour;
  deleteCone(s[0], second);
  EXPECT_EQ(twin->myNeighbour, nullptr);
  EXPECT_EQ(s[0].amountOfCones, 1);
}

TEST(Cones, DeletingTheFirstConeAlsoDeletesItsTwin) {
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({30, 0, 0}, 20);
  s.linkAll();
  calculateCones(s[0], s.table);
  // Removing the head of the list takes the twin with it, whereas removing a later entry keeps the
  // twin and clears its reference.
  deleteCone(s[0], s[0].coneListHead->cone);
  EXPECT_EQ(s[0].amountOfCones, 0);
  EXPECT_EQ(s[1].amountOfCones, 0);
  EXPECT_EQ(s[1].coneListHead, nullptr);
}

TEST(Cones, ASmallerCircleInsideARingDoesNotBuryIt) {
  // C's sphere cuts the plane of A and B's circle in a small circle whose
  // centre lies within the ring: the ring stays exposed.
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({30, 0, 0}, 20);
  // The ring at x = 15 has radius 13.23. A radius of 3 fits inside it, while the 16 used below
  // reaches past it.
  s.add({15, 0, 0}, 3);
  s.linkAll();
  calculateCones(s[0], s.table);
  bool found = false;
  findConeWithThisNeighbour(s[0], 1, found);
  EXPECT_TRUE(found);
  // A larger sphere around the whole circle buries it.
  Spheres t;
  t.add({0, 0, 0}, 20);
  t.add({30, 0, 0}, 20);
  t.add({15, 0, 0}, 16);
  t.linkAll();
  calculateCones(t[0], t.table);
  findConeWithThisNeighbour(t[0], 1, found);
  EXPECT_FALSE(found);
  // Both orders of the radii return true, so the result alone does not tell which circle is the
  // outer one.
  EXPECT_TRUE(circleInCircle({0, 0, 0}, 1, {0, 0, 0}, 5));
  EXPECT_TRUE(circleInCircle({0, 0, 0}, 5, {0, 0, 0}, 1));
}

TEST(Neighbours, FullListRefusesTheNextIndexAndDuplicatesChangeNothing) {
  Spheres s;
  Atom& a = s.add({0, 0, 0}, 20);
  EXPECT_TRUE(addToMyIntersections(a, 3));
  // Adding an index twice still returns true, though the count stays at 1.
  EXPECT_TRUE(addToMyIntersections(a, 3));
  EXPECT_EQ(a.amountOfIntersections, 1);
  // The count, not i, ends the loop. Starting at 4 skips the 3 already stored, so each call adds
  // an entry.
  for (int i = 4; a.amountOfIntersections < SuperAtom::kMaxIntersections; ++i) ASSERT_TRUE(addToMyIntersections(a, i));
  testconsole::capture();
  EXPECT_FALSE(addToMyIntersections(a, 99999));
  EXPECT_NE(testconsole::captured().find("full"), std::string::npos);
  EXPECT_EQ(a.amountOfIntersections, SuperAtom::kMaxIntersections);
  EXPECT_FALSE(checkMyIntersections(a, 99999));
}

TEST(Neighbours, StrictOverlap) {
  // Touching spheres, 20 apart with radii adding up to 20, do not count as overlapping.
  EXPECT_FALSE(sphereToSphereIntersection({0, 0, 0}, 10, {20, 0, 0}, 10));
  EXPECT_TRUE(sphereToSphereIntersection({0, 0, 0}, 10, {19.99f, 0, 0}, 10));
}

}  // namespace
