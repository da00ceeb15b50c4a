/*
 * Checks the float vector types against values worked out by hand: angles in radians,
 * normalisation, arithmetic and reflection, with zero-length and nearly parallel input. The tests
 * share only the constant for pi, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "math/vector2d.h"
#include "math/vector3d.h"
#include "math/vector4d.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(Vector2d, AngleRunsCounterClockwiseOverTheFullTurn) {
  EXPECT_NEAR(Vector2d::angleBetweenVectors({1, 0}, {0, 1}), kPi / 2, 1e-6);
  // The turn from the first vector to the second is 270 degrees; an arc cosine alone would give
  // 90.
  EXPECT_NEAR(Vector2d::angleBetweenVectors({1, 0}, {0, -1}), 3 * kPi / 2, 1e-6);
  EXPECT_NEAR(Vector2d::angleBetweenVectors({1, 0}, {-1, 0}), kPi, 1e-6);
}

TEST(Vector2d, AngleWithAZeroVectorIsZeroAsIn3d) {
  for (const auto& [a, b] : {std::pair<Vector2d, Vector2d>{{0, 0}, {1, 0}}, {{0, 1}, {0, 0}}, {{0, 0}, {0, 0}}}) {
    EXPECT_EQ(Vector2d::angleBetweenVectors(a, b), 0.0f) << a.x << " " << a.y << " / " << b.x << " " << b.y;
    EXPECT_EQ(Vector3d::angleBetweenVectors({a.x, a.y, 0}, {b.x, b.y, 0}), 0.0f);
  }
  // Without y the first vector is zero and the second (1, 0, 0).
  EXPECT_EQ(Vector3d::angleBetweenVectors2d({0, 5, 0}, {1, 1, 0}, 'y'), Vector3d::angleBetweenVectors({}, {1, 0, 0}));
}

TEST(Vector2d, AngleOfAlmostParallelVectorsIsNotNaN) {
  // The cosine ratio of these rounds to just above 1.
  const Vector2d a(0.0260000005f, 0.31400001f), b(a.x * 3.0f, a.y * 3.0f);
  const float angle = Vector2d::angleBetweenVectors(a, b);
  EXPECT_FALSE(std::isnan(angle));
  // Rounding can put b just to either side of a, so nearly a full turn also counts as parallel.
  EXPECT_TRUE(angle == 0.0f || std::fabs(angle - 2 * kPi) < 1e-6) << angle;
}

TEST(Vector2d, ZeroVectorIsNotNormalised) {
  Vector2d zero;
  EXPECT_FALSE(zero.normalize());
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  Vector2d v(3, 4);
  EXPECT_TRUE(v.normalize());
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(Vector2d, ArithmeticAndReflection) {
  const Vector2d v = (Vector2d(1, 2) + Vector2d(3, 4)) * 2.0f - Vector2d(1, 1);
  EXPECT_EQ(v.x, 7.0f);
  EXPECT_EQ(v.y, 11.0f);
  EXPECT_EQ(Vector2d::dotProduct({1, 2}, {3, 4}), 11.0f);
  // The dot product is -1, so (1, -1) + 2 * (0, 1) = (1, 1).
  const Vector2d r = Vector2d::reflectInNormal({1, -1}, {0, 1});
  EXPECT_EQ(r.x, 1.0f);
  EXPECT_EQ(r.y, 1.0f);
}

TEST(Vector4d, DefaultIndexAndNormalisation) {
  const Vector4d d;
  EXPECT_EQ(d.w, 1.0f);
  EXPECT_EQ(d[0] + d[1] + d[2], 0.0f);
  EXPECT_EQ(d[7], 0.0f);
  Vector4d zero(0, 0, 0, 0);
  zero.normalize();
  EXPECT_FALSE(zero != Vector4d(0, 0, 0, 0));
  Vector4d v(1, 1, 1, 1);
  v.normalize();
  // w counts towards the length: sqrt(4) = 2.
  EXPECT_TRUE(Vector4d::isEqual(v, {0.5f, 0.5f, 0.5f, 0.5f}, 1e-7f));
  // A difference equal to the tolerance is already unequal.
  EXPECT_FALSE(Vector4d::isEqual({0, 0, 0, 0}, {0.5f, 0, 0, 0}, 0.5f));
  EXPECT_EQ(Vector4d::dotProduct({1, 2, 3, 4}, {1, 2, 3, 4}), 30.0f);
  // The sum is all zeros and differs from the default only in w, so the comparison must include w.
  EXPECT_TRUE((-Vector4d(1, 2, 3, 4) + Vector4d(1, 2, 3, 4)) != Vector4d());
}

}  // namespace
