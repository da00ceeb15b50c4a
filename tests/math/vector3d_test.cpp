/*
 * Checks Vector3d's arithmetic, angles, spherical form and printed text, with much of the weight
 * on where a double result is narrowed to float. Those cases use inputs for which early and late
 * rounding give different floats, so exact comparison tells them apart. Here the product of two
 * vectors is the cross product.
 */
#include "math/vector3d.h"
#include "tests/support/console_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;

// Capturing must begin before print() is called, or its text would be missed.
std::string printed(const Vector3d& v) {
  testconsole::capture();
  v.print();
  return testconsole::captured();
}

// Floats near 1e8 are 8 apart, so adding 1 there changes nothing.
TEST(Vector3dArithmetic, DotIsSummedInDoubleAndNarrowedOnce) {
  // In float the 1 is lost against 1e8; summed in double it survives.
  EXPECT_EQ(Vector3d::dotProduct({1e8f, 1.0f, -1e8f}, {1.0f, 1.0f, 1.0f}), 1.0f);
}

TEST(Vector3dArithmetic, CrossComponentIsComputedInDoubleBeforeNarrowing) {
  const float a = 1.0f + std::ldexp(1.0f, -12);
  // a * a is 1 + 2^-11 + 2^-24, and the last term is half a float step above 1, so rounding to
  // float would drop it.
  const float b = 1.0f + std::ldexp(1.0f, -11);
  // a*a - b is 2^-24: exact in double, 0 when the product is rounded to float.
  const Vector3d c = Vector3d(0.0f, a, 1.0f) * Vector3d(0.0f, b, a);
  EXPECT_EQ(c.x, std::ldexp(1.0f, -24));
  EXPECT_EQ(Vector3d(1, 0, 0) * Vector3d(0, 1, 0), Vector3d(0, 0, 1));
}

TEST(Vector3dArithmetic, LengthNarrowsTheSumOfSquaresBeforeTheRoot) {
  const Vector3d v(-6.27479553f, -2.24178505f, -3.08878517f);
  EXPECT_EQ(v.size(), 7.34433508f);  // the root of the unnarrowed sum is 7.3443346
  EXPECT_EQ(Vector3d().euclideanDistance(v), 7.34433508f);
  // The y of 100 is ignored: 9 + 16 = 25, whose root is 5.
  EXPECT_EQ(Vector3d::xzLength({3, 100, 4}), 5.0f);
  EXPECT_EQ(Vector3d::xzLengthSqr({3, 100, 4}), 25.0f);
}

TEST(Vector3dArithmetic, SquaredDistanceKeepsDoubleUnlessScaled) {
  const Vector3d a(0, 0, 0), b(1.0f + std::ldexp(1.0f, -20), 0, 0);
  // The square is 1 + 2^-19 + 2^-40. A double keeps the last term and a float loses it, which is
  // how the two functions are told apart.
  const double exact = std::pow(1.0 + std::ldexp(1.0, -20), 2);
  EXPECT_EQ(a.squaredEuclideanDistance(b), exact);
  EXPECT_EQ(a.squaredEuclideanDistanceSCALE(b), static_cast<float>(exact));
  EXPECT_NE(static_cast<double>(a.squaredEuclideanDistanceSCALE(b)), exact);
}

TEST(Vector3dArithmetic, IndexPastZReadsZero) {
  const Vector3d v(1, 2, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[2], 3.0f);
  EXPECT_EQ(v[3], 0.0f);
  EXPECT_EQ(v[1000u], 0.0f);
}

// Dividing by a zero length would give NaN, so both the member and the static form must hand back
// zero.
TEST(Vector3dArithmetic, ZeroVectorSurvivesNormalisation) {
  Vector3d zero;
  zero.normalize();
  EXPECT_TRUE(zero.isZero());
  EXPECT_TRUE(Vector3d::normalize(Vector3d()).isZero());
  EXPECT_EQ(Vector3d::normalize({0, 3, 4}), Vector3d(0, 0.6f, 0.8f));
}

// 0.5 and 0.25 are exact in float, so the difference is exactly the tolerance and does not count
// as equal. A vector of length 5 is within a limit of 5, while one of length 10 is halved.
TEST(Vector3dArithmetic, ToleranceAndLimitAreStrict) {
  EXPECT_FALSE(Vector3d::isEqual({0.5f, 0, 0}, {0.25f, 0, 0}, 0.25f));
  EXPECT_TRUE(Vector3d::isEqual({0.5f, 0, 0}, {0.3f, 0, 0}, 0.25f));
  Vector3d atMax(0, 3, 4);
  Vector3d::limitVector(atMax, 5.0f);
  EXPECT_EQ(atMax, Vector3d(0, 3, 4));
  Vector3d over(0, 6, 8);
  Vector3d::limitVector(over, 5.0f);
  EXPECT_EQ(over, Vector3d(0, 3, 4));
}

TEST(Vector3dArithmetic, AffineRowMajorTransformUsesOldValues) {
  const float m[12] = {0, 1, 0, 10,  // x' = y + 10
                       1, 0, 0, 20,  // y' = x + 20
                       0, 0, 2, 30};
  Vector3d v(1, 2, 3);
  // y' must use the old x: 1 + 20 = 21, where the updated x of 12 would give 32.
  v.multiplyMatrix(m);
  EXPECT_EQ(v, Vector3d(12, 21, 36));
}

TEST(Vector3dArithmetic, ReflectionAndRangeCompression) {
  EXPECT_EQ(Vector3d::reflectInNormal({1, -1, 0}, {0, 1, 0}), Vector3d(1, 1, 0));
  // Each component c becomes (c + 1) / 2, taking -1..1 to 0..1.
  EXPECT_EQ(Vector3d(-1, 0, 1).rangeCompress(), Vector3d(0, 0.5f, 1));
}

TEST(Vector3dAngles, ParallelVectorsGiveZeroNotNaN) {
  // The cosine of (1, 1, 1) with itself rounds to 1.0000000359.
  const Vector3d a(1, 1, 1);
  // The ratio has to be held to 1 before the arc cosine, which is NaN for anything larger.
  EXPECT_EQ(Vector3d::angleBetweenVectors(a, a), 0.0f);
  EXPECT_FLOAT_EQ(Vector3d::angleBetweenVectors(a, -a), static_cast<float>(kPi));
}

// x cross y is (0, 0, 1), with sum 1, so the angle is positive; swapping the operands makes the
// sum -1.
TEST(Vector3dAngles, SignFollowsTheSumOfTheCrossProduct) {
  EXPECT_FLOAT_EQ(Vector3d::signedAngleBetweenVectors({1, 0, 0}, {0, 1, 0}), kPi / 2);
  EXPECT_FLOAT_EQ(Vector3d::signedAngleBetweenVectors({0, 1, 0}, {1, 0, 0}), -kPi / 2);
  // Cross product (0, 0, 0) sums to exactly 0: negative sign.
  EXPECT_FLOAT_EQ(Vector3d::signedAngleBetweenVectors({1, 0, 0}, {-1, 0, 0}), -kPi);
}

TEST(Vector3dAngles, PlanarAngleDropsTheNamedAxis) {
  // Without y the vectors are (1, 0) and (0, 1) in x and z, a right angle, although the full
  // vectors are closer together. The letter 'q' names no axis, yet the call still returns the
  // angle in the xy plane.
  EXPECT_FLOAT_EQ(Vector3d::angleBetweenVectors2d({1, 5, 0}, {0, 7, 1}, 'y'), kPi / 2);
  EXPECT_FLOAT_EQ(Vector3d::angleBetweenVectors2d({1, 0, 0}, {1, 1, 0}, 'q'), kPi / 4);
}

// The polar angle is measured from +z and the azimuth from +x towards +y. For (-1, 0, 0) an
// arctangent of y / x alone would give 0, so the sign of x has to count.
TEST(Vector3dSpherical, RoundTripAndQuadrants) {
  struct Case { Vector3d v; float polar; float azimuth; };
  const Case cases[] = {
      {{1, 0, 0}, kPi / 2, 0},
      {{0, 1, 0}, kPi / 2, kPi / 2},
      {{-1, 0, 0}, kPi / 2, kPi},
      {{0, 0, 2}, 0, 0},  // on the z axis the azimuth is 0, not NaN
      {{0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const SphericalCoords s = c.v.getSphericalRep();
    EXPECT_FLOAT_EQ(s.r, c.v.size());
    EXPECT_FLOAT_EQ(s.polarAngle, c.polar) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_FLOAT_EQ(s.azimuth, c.azimuth) << c.v.x << " " << c.v.y << " " << c.v.z;
  }
  // Negative x and z place this vector behind and below the origin, which tests the quadrant in
  // the conversion back.
  const Vector3d v(-2, 3, -4);
  EXPECT_TRUE(Vector3d::isEqual(Vector3d(v.getSphericalRep()), v, 1e-5f));
}

TEST(Vector3dOutput, PrintWritesOneLine) { EXPECT_EQ(printed({1.5f, -2, 0}), "X: 1.5 Y: -2 Z: 0\n"); }

}  // namespace
