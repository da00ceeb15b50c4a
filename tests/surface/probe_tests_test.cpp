#include <gtest/gtest.h>

#include <cmath>

#include "surface/circle_plane.h"
#include "surface_fixture.h"

namespace {

using testsurface::Spheres;

// A point at the origin whose three planes face +x, +y and +z, owned by
// atoms 4, 5 and 6.
struct CornerPoint : IntersectionPoint {
  CornerPoint() : IntersectionPoint({0, 0, 0}, 4, 5, 6, {}, {}, {}) {
    planeNormals[0] = {1, 0, 0};
    planeNormals[1] = {0, 1, 0};
    planeNormals[2] = {0, 0, 1};
  }
};

TEST(PointProbe, PlaneChoiceOfThePerPointForm) {
  const CornerPoint p;
  const struct {
    const char* name;
    Vector3d probe;
    int first, second;
  } cases[] = {
      {"in front of N0 only", {1, -0.5f, -0.5f}, 4, 5},
      {"in front of N1 most", {0.2f, 1, -0.5f}, 6, 5},
      {"in front of N2 most", {0.2f, -0.5f, 1}, 4, 6},
      {"tie of N0 and N1", {1, 1, -1}, -1, -2},
      {"tie of N0 and N2 above N1", {1, -1, 1}, 4, 6},
  };
  for (const auto& c : cases) {
    int first = 0, second = 0;
    p.latestTestStillInside(c.probe, first, 1.0f, second);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(second, c.second) << c.name;
  }
  int first = 0, second = 0;
  EXPECT_FLOAT_EQ(p.latestTestStillInside({1, -0.5f, -0.5f}, first, 1.0f, second), 1.0f / std::sqrt(1.5f));
}

TEST(PointProbe, ExtraPointsOfferTheirPlanes) {
  CornerPoint p;
  IntersectionPoint q({0, 0, 0}, 7, 8, 9, {}, {}, {});
  q.planeNormals[0] = {0, 1, 0};
  q.planeNormals[1] = {0, 0, 1};
  q.planeNormals[2] = {-1, 0, 0};
  p.addExtraPoint(&q);
  int other = 0;
  // p's best is its N0 (4, 5) at 0.89; q's is its N0 (7, 8) at 0.45, not
  // greater: p's choice stays
  EXPECT_EQ(p.latestTestStillInside({1, 0.5f, -0.1f}, other, 1.0f), 4);
  EXPECT_EQ(other, 5);
  // the closest positive plane among the extra points, q's, lies below p's
  // best: its pair is taken in reverse order
  EXPECT_EQ(p.testLeavingToClosestPosPlane({1, 0.5f, -0.1f}, other, 1.0f), 8);
  EXPECT_EQ(other, 7);
  // inside the extra point's wedge counts as inside
  EXPECT_EQ(p.latestTestStillInside({1, -1, -1}, other, 1.0f), -2);
  EXPECT_TRUE(p.latestTestProximityLayer2({1, -1, -1}, 1.0f));
  EXPECT_FALSE(p.testLayer2ProxWithoutLoop({1, -1, -1}, 1.0f));
}

TEST(AtomProbe, LowThresholdAndPenetration) {
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({30, 0, 0}, 20);
  s.linkAll();
  EXPECT_TRUE(pointToSphere_LowThreshold(s[0], {16.49f, 0, 0}));
  EXPECT_FALSE(pointToSphere_LowThreshold(s[0], {16.5f, 0, 0}));
  EXPECT_TRUE(penetrationCheck(s[0], {25, 0, 0}, s.table));
  EXPECT_FALSE(penetrationCheck(s[0], {0, 17, 0}, s.table));
}

TEST(CirclePlaneSide, PointsAndAtomsOnEitherSide) {
  Spheres s;
  Atom& a = s.add({-10, 0, 0}, 20);
  Atom& b = s.add({10, 0, 0}, 20);
  CirclePlane byIds({0, 0, 0}, {1, 0, 0}, 3, 4);
  float c = 0;
  EXPECT_EQ(byIds.pointRelativeToPlane({5, 0, 0}, c), 3);
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_EQ(byIds.pointRelativeToPlane({-5, 0, 0}, c), 4);
  // normal towards b: a point on b's side chooses a only when a's own centre
  // is on the positive side, which it is not
  CirclePlane byAtoms({0, 0, 0}, {1, 0, 0}, &a, &b);
  EXPECT_EQ(byAtoms.pointRelativeToPlaneNEW({5, 0, 0}, c), b.index);
  EXPECT_EQ(byAtoms.negativeID, a.index);
  // on a's side b is chosen only when b's centre is on the negative side
  EXPECT_EQ(byAtoms.pointRelativeToPlaneNEW({-5, 0, 0}, c), a.index);
  EXPECT_EQ(byAtoms.positiveID, a.index);
}

}  // namespace
