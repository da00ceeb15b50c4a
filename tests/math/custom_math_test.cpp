/*
 * Checks rounding, random floats, quaternions, degree functions and orientation against results
 * that can be worked out by hand. The tests share no fixture and pass plain floats and arrays.
 * Random draws are held only to bounds and decimal places, so no particular sequence matters.
 */
#include "math/custom_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

TEST(CustomMath, RoundNearestHalvesAwayFromZero) {
  const struct {
    float value;
    int expected;
  } cases[] = {{2.5f, 3}, {2.49f, 2}, {-2.5f, -3}, {-2.3f, -2}, {-0.2f, 0}, {0.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(CustomMath::roundNearest(c.value), c.expected) << c.value;
}

TEST(CustomMath, FloatsBeyondTheIntRangeAreClamped) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const float infinity = std::numeric_limits<float>::infinity();
  // Floats just below 2^31 are 128 apart, so 2147483520 is the largest float that fits an int and
  // must come through unclamped. NaN has no nearest integer and gives 0.
  const struct {
    float value;
    int expected;
  } cases[] = {{3e9f, kMax},        {-3e9f, kMin},     {infinity, kMax}, {-infinity, kMin},
               {2147483520.0f, 2147483520}, {-2147483520.0f, -2147483520}, {std::nanf(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(CustomMath::roundNearest(c.value), c.expected) << c.value;
  EXPECT_EQ(CustomMath::randomfloat(1e10f, 2e10f, 0), float(kMax));
  EXPECT_EQ(CustomMath::randomfloat(-2e10f, -1e10f, 0), float(kMin));
  // With 3 decimals the ends scale to 3e10 and 4e10, both past the int range, so both clamp to
  // kMax before the division by 1000.
  EXPECT_EQ(CustomMath::randomfloat(3e7f, 4e7f, 3), float(kMax) / 1000.0f);
  for (int i = 0; i < 50; ++i) {
    const float v = CustomMath::randomfloat(-1e10f, 1e10f, 0);
    EXPECT_GE(v, float(kMin));
    EXPECT_LE(v, float(kMax));
  }
}

TEST(CustomMath, RandomFloatStaysInItsRangeAndSurvivesAnEmptyOne) {
  std::srand(7);
  for (int i = 0; i < 200; ++i) {
    const float v = CustomMath::randomfloat(1.0f, 2.0f, 2);
    EXPECT_GE(v, 1.0f);
    EXPECT_LE(v, 2.0f);
    // Two decimals means v * 100 is whole, give or take float error.
    EXPECT_NEAR(std::round(v * 100.0f), v * 100.0f, 1e-3);
  }
  // high one step below low: b - a + 1 is zero
  EXPECT_FLOAT_EQ(CustomMath::randomfloat(1.0f, 0.99f, 2), 1.0f);
  EXPECT_FLOAT_EQ(CustomMath::randomfloat(5.0f, -3.0f, 0), 5.0f);
  EXPECT_FLOAT_EQ(CustomMath::randomfloat(3.0f, 3.0f, 1), 3.0f);
}

TEST(CustomMath, QuaternionsAndMatrices) {
  float q[4];
  // A half turn gives sin 90° = 1 in z and cos 90° = 0 in w, which is stored last.
  CustomMath::createFromAxisAngle(0, 0, 1, 3.14159265f, q);
  EXPECT_NEAR(q[2], 1.0f, 1e-6);
  EXPECT_NEAR(q[3], 0.0f, 1e-6);
  float m[16];
  CustomMath::createMatrix(m, q[0], q[1], q[2], q[3]);
  EXPECT_NEAR(m[0], -1.0f, 1e-6);
  EXPECT_NEAR(m[5], -1.0f, 1e-6);
  EXPECT_EQ(m[10], 1.0f);
  EXPECT_EQ(m[15], 1.0f);
  // A null matrix must be tolerated; the check is that the call returns.
  CustomMath::createMatrix(nullptr, 0, 0, 0, 1);
  // i then j: q p with p = i, q = j gives -k
  const float i[4] = {1, 0, 0, 0}, j[4] = {0, 1, 0, 0};
  float out[4];
  CustomMath::multiplyQuat(i, j, out);
  EXPECT_EQ(out[2], -1.0f);
  EXPECT_EQ(out[3], 0.0f);
}

TEST(CustomMath, DegreeFunctionsAndOrientation) {
  EXPECT_NEAR(CustomMath::atan2d(1.0f, 1.0f), 45.0f, 1e-4);
  EXPECT_NEAR(CustomMath::acosd(0.0f), 90.0f, 1e-4);
  EXPECT_NEAR(CustomMath::sind(30.0f), 0.5f, 1e-6);
  EXPECT_NEAR(CustomMath::tand(45.0f), 1.0f, 1e-6);
  // True when the three points, in argument order, run counter-clockwise or are collinear.
  EXPECT_TRUE(CustomMath::onLeft(0, 1, 0, 0, 1, 0));
  EXPECT_TRUE(CustomMath::onLeft(2, 0, 0, 0, 1, 0));  // on the line
  EXPECT_FALSE(CustomMath::onLeft(0, -1, 0, 0, 1, 0));
}

}  // namespace
