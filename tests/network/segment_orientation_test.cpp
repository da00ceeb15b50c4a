#include <gtest/gtest.h>

#include <cmath>

#include "network/model/xrk_backbone_rendering_model.h"

namespace {

// Column 0 of the rotation matrix is where +x goes.
Vector3d imageOfX(Quaternion q) {
  const double* m = q.getMatrix();
  return {static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2])};
}

TEST(SegmentOrientation, AlongPlusXIsTheIdentity) {
  for (const Vector3d& q : {Vector3d(15, 2, 3), Vector3d(5, 2, 3)}) {  // along +x, and p == q
    const Quaternion o = segmentOrientation({5, 2, 3}, q);
    EXPECT_EQ(o.w, 1.0);
    EXPECT_EQ(o.x, 0.0);
    EXPECT_EQ(o.y, 0.0);
    EXPECT_EQ(o.z, 0.0);
  }
}

TEST(SegmentOrientation, AlongMinusXIsAHalfTurnAboutY) {
  const Quaternion o = segmentOrientation({5, 2, 3}, {-7, 2, 3});
  EXPECT_EQ(o.w, 0.0);
  EXPECT_EQ(o.x, 0.0);
  EXPECT_EQ(o.y, 1.0);
  EXPECT_EQ(o.z, 0.0);
  EXPECT_EQ(imageOfX(o), Vector3d(-1, 0, 0));
}

TEST(SegmentOrientation, TurnsXOntoTheSegment) {
  const Vector3d p(1, 2, 3);
  for (const Vector3d& d : {Vector3d(0, 1, 0), Vector3d(0, 0, -1), Vector3d(-3, 4, 12), Vector3d(1, 1e-3f, 0)}) {
    const Quaternion o = segmentOrientation(p, p + d * 7.0f);
    EXPECT_NEAR(o.w * o.w + o.x * o.x + o.y * o.y + o.z * o.z, 1.0, 1e-6);
    // acos of a float cosine near 1 limits the accuracy of nearly-x segments.
    EXPECT_TRUE(Vector3d::isEqual(imageOfX(o), Vector3d::normalize(d), 1e-4f))
        << d.x << " " << d.y << " " << d.z;
  }
}

}  // namespace
