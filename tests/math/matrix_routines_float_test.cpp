/*
 * Checks the float versions of the point, vector and rigid-body product routines against
 * transforms whose results can be worked out by hand. The inputs are mostly small integers, which
 * float holds exactly, so those comparisons are for equality; the case with a general rotation
 * uses a tolerance. The arcball types serve to build that rotation.
 */
#include "math/matrix_routines_float.h"

#include <gtest/gtest.h>

#include "math/arcball.h"

namespace {

using Routines = MatrixRoutines<float>;

// Column-major: element (r, c) at 4c + r.
constexpr float kQuarterTurnZ[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kTranslation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};

void expectEqual3(const float* actual, float x, float y, float z) {
  EXPECT_EQ(actual[0], x);
  EXPECT_EQ(actual[1], y);
  EXPECT_EQ(actual[2], z);
}

void expectEqual16(const float* actual, const float* expected) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(actual[i], expected[i]) << "element " << i;
}

TEST(MatrixRoutinesFloat, PointsAndVectorsOnAKnownTransform) {
  float m[16];
  std::copy(kQuarterTurnZ, kQuarterTurnZ + 16, m);
  m[12] = 1, m[13] = 2, m[14] = 3;
  const float p[3] = {1, 0, 5};
  float out[3];
  // The rotation takes (1, 0, 5) to (0, 1, 5), and adding (1, 2, 3) gives (1, 3, 8).
  // MultiplyRotationVector stops before the addition.
  Routines::multiplyPoint(p, m, out);
  expectEqual3(out, 1, 3, 8);
  Routines::MultiplyRotationVector(p, m, out);
  expectEqual3(out, 0, 1, 5);
  const float world[3] = {1, 3, 8};
  Routines::ToLocal(world, m, out);
  expectEqual3(out, 1, 0, 5);
}

TEST(MatrixRoutinesFloat, ToLocalUndoesMultiplyPointUnderARigidTransform) {
  Matrix3f_t rotation;
  // The squares of these components sum to 0.99, so the round trip holds to 1e-4 only if the
  // conversion allows for a quaternion that is not of unit length.
  Matrix3fSetRotationFromQuat4f(rotation, {0.3f, -0.5f, 0.7f, 0.4f});
  Matrix4f_t m = Matrix4f_t::identity();
  Matrix4fSetRotationScaleFromMatrix3f(m, rotation);
  m.M[12] = -41.5f, m.M[13] = 12.25f, m.M[14] = 230.0f;
  const float p[3] = {17.3f, -88.1f, 4.9f};
  float world[3], back[3];
  Routines::multiplyPoint(p, m.M, world);
  Routines::ToLocal(world, m.M, back);
  // Floats near 230 are about 1.5e-5 apart, so the large translation costs digits that subtracting
  // it cannot restore.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], p[i], 1e-4f);
}

TEST(MatrixRoutinesFloat, RigidProductOfTranslationAndRotation) {
  float out[16];
  Routines::matrixMultiply4x4RigidBody(kTranslation, kQuarterTurnZ, out);
  float expected[16];
  std::copy(kQuarterTurnZ, kQuarterTurnZ + 16, expected);
  expected[12] = 1, expected[13] = 2, expected[14] = 3;
  expectEqual16(out, expected);

  // With the order swapped the translation is rotated too: (1, 2, 3) becomes (-2, 1, 3).
  Routines::matrixMultiply4x4RigidBody(kQuarterTurnZ, kTranslation, out);
  expected[12] = -2, expected[13] = 1, expected[14] = 3;  // R t
  expectEqual16(out, expected);
}

TEST(MatrixRoutinesFloat, RigidProductIgnoresTheLastRowsOfItsInputs) {
  float a[16], b[16], out[16];
  std::copy(kTranslation, kTranslation + 16, a);
  std::copy(kQuarterTurnZ, kQuarterTurnZ + 16, b);
  // Wrong values go where a rigid transform has 0, 0, 0, 1; a full 4x4 product would carry them
  // into the result.
  a[3] = a[7] = a[11] = b[3] = b[7] = 9, a[15] = b[15] = 0;
  Routines::matrixMultiply4x4RigidBody(a, b, out);
  EXPECT_EQ(out[3], 0.0f);
  EXPECT_EQ(out[7], 0.0f);
  EXPECT_EQ(out[11], 0.0f);
  EXPECT_EQ(out[15], 1.0f);
  expectEqual3(out + 12, 1, 2, 3);
}

// Each call reads what the previous one wrote, so a routine that stored a component before reading
// all its inputs would spoil the chain. The point goes (1, 0, 5), (-2, 2, 8), back to (1, 0, 5),
// then (0, 1, 5).
TEST(MatrixRoutinesFloat, OutMayBeOneOfTheInputs) {
  float m[16];
  std::copy(kTranslation, kTranslation + 16, m);
  Routines::matrixMultiply4x4RigidBody(kQuarterTurnZ, m, m);
  expectEqual3(m + 12, -2, 1, 3);
  float p[3] = {1, 0, 5};
  Routines::multiplyPoint(p, m, p);
  expectEqual3(p, -2, 2, 8);
  Routines::ToLocal(p, m, p);
  expectEqual3(p, 1, 0, 5);
  Routines::MultiplyRotationVector(p, m, p);
  expectEqual3(p, 0, 1, 5);
}

}  // namespace
