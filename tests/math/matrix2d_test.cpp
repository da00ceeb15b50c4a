/*
 * Checks Matrix2d as a 16-float transform with its translation in elements 12 to 14, and the
 * matrix CustomMath::alignTwoVectors fills in. Cases change an identity matrix and read elements
 * back, or compare whole matrices through expectNear, where tolerance 0 asks for exact equality.
 * Console text is collected through testconsole, so capture() has to run before the call under
 * test.
 */
#include "tests/support/console_capture.h"
#include "math/matrix2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "math/custom_math.h"

namespace {

constexpr float kPi = 3.14159265f;

Matrix2d identity() {
  Matrix2d m;
  m.setIdentity();
  return m;
}

void expectNear(const Matrix2d& a, const Matrix2d& b, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.elements[i], b.elements[i], tolerance) << "element " << i;
}

// Turning +x a quarter turn about +z gives -y here, where the right-handed convention gives +y. A
// zero axis has no direction to normalise and must leave the matrix as it was.
TEST(Matrix2d, AxisAngleTurnsTheOtherWayRound) {
  Matrix2d m = identity();
  m.axisAngle(0, 0, 2, kPi / 2);  // the axis is normalised
  const Vector3d turned = m * Vector3d(1, 0, 0);
  EXPECT_NEAR(turned.x, 0.0f, 1e-6);
  EXPECT_NEAR(turned.y, -1.0f, 1e-6);
  Matrix2d unchanged = identity();
  unchanged.axisAngle(0, 0, 0, 1.0f);
  expectNear(unchanged, identity(), 0.0f);
}

TEST(Matrix2d, InverseOfARigidTransform) {
  Matrix2d m = identity();
  m.axisAngle(1, 2, 3, 0.7f);
  m.setTranslationTo({4, -5, 6});
  Matrix2d inverse;
  ASSERT_TRUE(Matrix2d::invertMatrix(m, inverse));
  expectNear(m * inverse, identity(), 1e-5f);
  // rotation transposed, translation -R^T t
  Matrix2d rotation = m;
  // Cleared before the transpose, which would otherwise carry these values into elements 3, 7 and
  // 11.
  rotation[12] = rotation[13] = rotation[14] = 0.0f;
  rotation.transposeMatrix();
  const Vector3d back = rotation * Vector3d(-4, 5, -6);
  EXPECT_NEAR(inverse[12], back.x, 1e-5);
  EXPECT_NEAR(inverse[13], back.y, 1e-5);
  EXPECT_NEAR(inverse[14], back.z, 1e-5);
}

// A failed inversion must return false and write nothing; the 9 in element 12 would reveal a
// target overwritten with the identity.
TEST(Matrix2d, SingularMatrixLeavesTheTargetAlone) {
  Matrix2d singular = identity();
  singular.setRow(2, {0, 0, 0});  // a zero column
  singular[10] = 0.0f;
  Matrix2d target = identity();
  target[12] = 9.0f;
  const Matrix2d before = target;
  EXPECT_FALSE(Matrix2d::invertMatrix(singular, target));
  expectNear(target, before, 0.0f);
  EXPECT_FALSE(Matrix2d::invertMatrix(Matrix2d(), target));
}

TEST(Matrix2d, ValidRotationTestsEveryColumnAndPrintsAFailure) {
  EXPECT_TRUE(identity().isValidRotation());
  Matrix2d m = identity();
  // This leaves the second group of four all zero, so it no longer has unit length. The expected
  // text lists the elements in storage order, four to a line.
  m[5] = 0.0f;
  testconsole::capture();
  EXPECT_FALSE(m.isValidRotation());
  const std::string printed = testconsole::captured();
  EXPECT_EQ(printed,
            "\n(1.000000, 0.000000, 0.000000, 0.000000)\n(0.000000, 0.000000, 0.000000, 0.000000)\n"
            "(0.000000, 0.000000, 1.000000, 0.000000)\n(0.000000, 0.000000, 0.000000, 1.000000)\n\n");
}

TEST(Matrix2d, TranslationAddsAndRowsAreSet) {
  Matrix2d m = identity();
  m.setTranslationTo({1, 2, 3});
  // The second call adds to the first: 1 + 1, 2 + 2, 3 + 3.
  m.setTranslationTo({1, 2, 3});
  EXPECT_EQ(m[12], 2.0f);
  EXPECT_EQ(m[13], 4.0f);
  EXPECT_EQ(m[14], 6.0f);
  m.setRow(1, {7, 8, 9});
  EXPECT_EQ(m[4], 7.0f);
  EXPECT_EQ(m[7], 0.0f);
  const double values[16] = {0.1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(Matrix2d(values)[0], 0.1f);
}

TEST(Matrix2d, AlignTwoVectorsTurnsAOntoB) {
  Matrix2d out;
  CustomMath::alignTwoVectors({1, 0, 0}, {1, 0, 0}, {0, 0, 1}, out);
  expectNear(out, identity(), 0.0f);
  // axisAngle turns by -angle, so the aligning matrix read as a rotation
  // turns b back onto a.
  CustomMath::alignTwoVectors({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, out);
  const Vector3d back = out * Vector3d(0, 1, 0);
  EXPECT_NEAR(back.x, 1.0f, 1e-6);
  EXPECT_NEAR(back.y, 0.0f, 1e-6);
}

}  // namespace
