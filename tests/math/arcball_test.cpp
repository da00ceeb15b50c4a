#include "math/arcball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Matrix3f_t kQuarterTurnZ{{0, 1, 0, -1, 0, 0, 0, 0, 1}};  // column-major: x -> y

void expectNear(const Tuple3f_t& actual, const Tuple3f_t& expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectEqual(const Tuple4f_t& actual, const Tuple4f_t& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
  EXPECT_EQ(actual.w, expected.w);
}

void expectEqual(const Matrix3f_t& actual, const Matrix3f_t& expected) {
  for (int i = 0; i < 9; ++i) EXPECT_EQ(actual.M[i], expected.M[i]) << "element " << i;
}

Matrix4f_t withTranslation(float x, float y, float z) {
  Matrix4f_t m = Matrix4f_t::identity();
  m.M[12] = x, m.M[13] = y, m.M[14] = z;
  return m;
}

struct SphereCase {
  float width, height;
  Tuple2f_t point;
  Tuple3f_t expected;
};

TEST(ArcBallMapToSphere, InsideOnAndOutsideTheCircle) {
  const float h = 1.0f / std::sqrt(2.0f);
  const SphereCase cases[] = {
      {640, 480, {319.5f, 239.5f}, {0, 0, 1}},     // window centre: top of the sphere
      {640, 480, {0, 0}, {-h, h, 0}},              // corner: outside, pulled onto the rim
      {3, 3, {2, 1}, {1, 0, 0}},                   // exactly on the circle: inside branch, unscaled
      {3, 3, {1, 0}, {0, 1, 0}},                   // window top is sphere up
      {3, 3, {3, 1}, {1, 0, 0}},                   // beyond the right edge: onto the rim
      {5, 5, {3, 1}, {0.5f, 0.5f, std::sqrt(0.5f)}},
  };
  for (const SphereCase& c : cases) {
    const ArcBall_t ball(c.width, c.height);
    Tuple3f_t out;
    ball._mapToSphere(c.point, out);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.point.x << "," << c.point.y);
    expectNear(out, c.expected);
  }
}

TEST(ArcBallMapToSphere, WindowsBelowTwoPixelsStillMapOntoTheSphere) {
  for (const float size : {1.0f, 0.0f, -5.0f}) {
    ArcBall_t ball(size, size);
    Tuple3f_t out;
    ball._mapToSphere({0.5f, 0.5f}, out);
    expectNear(out, {0, 0, 1});
    ball.setBounds(size, 640);
    ball._mapToSphere({0, 0}, out);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z));
  }
}

TEST(ArcBallDrag, GivesTheQuaternionFromStartToEnd) {
  ArcBall_t ball(3, 3);
  ball.click({1, 1});  // (0, 0, 1)
  Tuple4f_t q;
  ball.drag({2, 1}, &q);  // (1, 0, 0): start x end is +y, and they are perpendicular
  expectEqual(q, {0, 1, 0, 0});

  // Twice the angle between the points: a half turn about y.
  Matrix3f_t r;
  Matrix3fSetRotationFromQuat4f(r, q);
  expectEqual(r, {{-1, 0, 0, 0, 1, 0, 0, 0, -1}});
}

TEST(ArcBallDrag, EndingWhereItStartedIsNoRotation) {
  ArcBall_t ball(640, 480);
  ball._mapToSphere({100, 200}, ball.startVector);
  Tuple4f_t q{9, 9, 9, 9};
  ball.drag({100, 200}, &q);
  expectEqual(q, {0, 0, 0, 0});
  Matrix3f_t r;
  Matrix3fSetRotationFromQuat4f(r, q);
  expectEqual(r, Matrix3f_t::identity());
}

TEST(ArcBallDrag, WithoutAnOutputStillTracksTheEndPoint) {
  ArcBall_t ball(3, 3);
  ball.drag({1, 0}, nullptr);
  expectNear(ball.endVector, {0, 1, 0});
}

TEST(Matrix3f, QuaternionIsUsedAsIfNormalisedAndLaidOutColumnMajor) {
  Matrix3f_t r;
  Matrix3fSetRotationFromQuat4f(r, {0, 0, 2, 2});  // a quarter turn about z, length 2*sqrt(2)
  expectEqual(r, kQuarterTurnZ);
  EXPECT_EQ(r(1, 0), 1.0f);
  EXPECT_EQ(r.M[1], 1.0f);
}

TEST(Matrix3f, ProductReplacesTheLeftOperandAndMayUseItTwice) {
  const Matrix3f_t quarterTurnX{{1, 0, 0, 0, 0, 1, 0, -1, 0}};  // y -> z
  Matrix3f_t a = kQuarterTurnZ;
  Matrix3fMulMatrix3f(a, quarterTurnX);
  expectEqual(a, {{0, 1, 0, 0, 0, 1, 1, 0, 0}});  // x -> y, y -> z, z -> x

  Matrix3f_t b = kQuarterTurnZ;
  Matrix3fMulMatrix3f(b, b);
  expectEqual(b, {{-1, 0, 0, 0, -1, 0, 0, 0, 1}});
}

TEST(Matrix4fSVD, NormalisesColumnsAndReturnsTheirRootMeanSquare) {
  Matrix4f_t m = withTranslation(5, 6, 7);
  m(0, 0) = 0, m(1, 0) = 1;             // column 0: length 1
  m(0, 1) = -2, m(1, 1) = 0;            // column 1: length 2
  m(2, 2) = 3;                          // column 2: length 3
  Matrix3f_t rotation3;
  Matrix4f_t rotation4 = withTranslation(1, 2, 3);
  EXPECT_FLOAT_EQ(Matrix4fSVD(m, &rotation3, &rotation4), std::sqrt(14.0f / 3.0f));
  expectEqual(rotation3, kQuarterTurnZ);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rotation4(r, c), kQuarterTurnZ(r, c));
  }
  EXPECT_EQ(rotation4.M[12], 1.0f);

  Matrix4fSVD(m, nullptr, &m);  // in place: the translation stays
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) EXPECT_EQ(m(r, c), kQuarterTurnZ(r, c));
  }
  EXPECT_EQ(m.M[14], 7.0f);
}

TEST(Matrix4fSVD, AZeroColumnStaysZeroInsteadOfNaN) {
  Matrix4f_t m = Matrix4f_t::identity();
  m(1, 1) = 0;
  Matrix3f_t rotation3;
  Matrix4fSVD(m, &rotation3, &m);
  EXPECT_EQ(rotation3(1, 1), 0.0f);
  EXPECT_EQ(m(1, 1), 0.0f);
  EXPECT_EQ(m(0, 0), 1.0f);
}

TEST(Matrix4fSetRotationFromMatrix3f, KeepsScaleTranslationAndLastRow) {
  Matrix4f_t unit = withTranslation(5, 6, 7);
  Matrix4fSetRotationFromMatrix3f(unit, kQuarterTurnZ);
  Matrix4f_t doubled = withTranslation(5, 6, 7);
  Matrix4fMulRotationScale(doubled, 2);
  Matrix4fSetRotationFromMatrix3f(doubled, kQuarterTurnZ);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(unit(r, c), kQuarterTurnZ(r, c));
      EXPECT_EQ(doubled(r, c), 2 * kQuarterTurnZ(r, c));
    }
  }
  for (const Matrix4f_t* m : {&unit, &doubled}) {
    EXPECT_EQ(m->M[12], 5.0f);
    EXPECT_EQ(m->M[13], 6.0f);
    EXPECT_EQ(m->M[14], 7.0f);
    EXPECT_EQ(m->M[3], 0.0f);
    EXPECT_EQ(m->M[15], 1.0f);
  }

  Matrix4f_t zero = withTranslation(5, 6, 7);
  Matrix4fMulRotationScale(zero, 0);
  Matrix4fSetRotationFromMatrix3f(zero, kQuarterTurnZ);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) EXPECT_EQ(zero(r, c), 0.0f);
  }
}

TEST(Matrix4fSetRotationFromMatrix3f, RewritingEveryTickDoesNotCompoundTheScale) {
  // The servo tick writes the same rotation again and again. A rotation whose
  // columns are slightly long must not make the transform grow by that factor
  // on every write.
  Matrix3f_t longColumns = kQuarterTurnZ;
  for (float& e : longColumns.M) e *= 1.0001f;
  Matrix4f_t transform = Matrix4f_t::identity();
  Matrix4fSetRotationFromMatrix3f(transform, longColumns);
  const Matrix4f_t afterFirstTick = transform;
  for (int tick = 0; tick < 10000; ++tick) Matrix4fSetRotationFromMatrix3f(transform, longColumns);
  EXPECT_NEAR(Matrix4fSVD(transform, nullptr, nullptr), 1.0f, 1e-6f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(transform.M[i], afterFirstTick.M[i]) << "element " << i;

  // A rotation made the way the haptic object makes it, for which the
  // measured scale alone would still wander by an ulp now and then.
  ArcBall_t ball(801, 601);
  ball.click({543.383972f, 521.280884f});
  Tuple4f_t q;
  ball.drag({642.991211f, 198.50354f}, &q);
  Matrix3f_t dragged;
  Matrix3fSetRotationFromQuat4f(dragged, q);
  Matrix4fSetRotationFromMatrix3f(transform, dragged);
  const Matrix4f_t afterDrag = transform;
  for (int tick = 0; tick < 10000; ++tick) Matrix4fSetRotationFromMatrix3f(transform, dragged);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(transform.M[i], afterDrag.M[i]) << "element " << i;
}

}  // namespace
