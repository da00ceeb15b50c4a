/*
 * Checks Quaternion's memory layout, its conversion to and from column-major matrices, its
 * arithmetic and slerp. Rotations are built from an axis and degrees by unitAboutAxis and compared
 * by sameRotation. The object carries a cached rotationMatrix that starts as the identity and is
 * filled by getMatrix, so a test must not expect it to follow the components by itself. The slerp
 * cases recognise the path taken by the text it prints.
 */
#include "math/quaternion.h"
#include "tests/support/console_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace {

// The axis is divided by its length first, so callers can pass any axis except zero, which would
// give NaN.
Quaternion unitAboutAxis(double ax, double ay, double az, double degrees) {
  const double n = std::sqrt(ax * ax + ay * ay + az * az);
  Quaternion q;
  q.CreateFromAxisAngle(ax / n, ay / n, az / n, degrees);
  return q;
}

// q and -q describe the same rotation, so a negative dot product flips b before the components are
// compared.
bool sameRotation(const Quaternion& a, const Quaternion& b, double tol) {
  const double sign = (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z) < 0 ? -1.0 : 1.0;
  return std::fabs(a.w - sign * b.w) < tol && std::fabs(a.x - sign * b.x) < tol &&
         std::fabs(a.y - sign * b.y) < tol && std::fabs(a.z - sign * b.z) < tol;
}

// The constructor takes w, x, y, z, but memory holds w, z, y, x, with the matrix directly behind
// them. Code that reads the object through a pointer to w depends on this order.
TEST(QuaternionLayout, PartsAreStoredWzyxAfterTheVtable) {
  Quaternion q(1, 2, 3, 4);
  const double* parts = &q.w;
  EXPECT_EQ(parts[0], 1.0);  // w
  EXPECT_EQ(parts[1], 4.0);  // z
  EXPECT_EQ(parts[2], 3.0);  // y
  EXPECT_EQ(parts[3], 2.0);  // x
  EXPECT_EQ(&q.rotationMatrix[0], parts + 4);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(q.rotationMatrix[i], i % 5 == 0 ? 1.0 : 0.0);
}

// The default has w = x = 1, so its length is not 1. getMatrix does not normalise: element 5 is 1
// - 2x² = -1, where a normalised copy would give 0.
TEST(QuaternionMatrix, DefaultIsNotARotation) {
  Quaternion q;
  EXPECT_EQ(q.w, 1.0);
  EXPECT_EQ(q.x, 1.0);
  const double* m = q.getMatrix();
  EXPECT_EQ(m, q.rotationMatrix);
  EXPECT_EQ(m[0], 1.0);
  EXPECT_EQ(m[5], -1.0);
  EXPECT_EQ(m[10], -1.0);
  EXPECT_EQ(m[15], 1.0);
}

TEST(QuaternionMatrix, CreateMatrixLeavesTheCacheAlone) {
  Quaternion q = unitAboutAxis(0, 0, 1, 90);
  double out[16];
  q.CreateMatrix(out);
  // A null target must be accepted and also leave the cache untouched.
  q.CreateMatrix(nullptr);
  EXPECT_EQ(q.rotationMatrix[0], 1.0);  // still the identity
  // A quarter turn about z takes +x to +y: column 0 is (0, 1, 0).
  EXPECT_NEAR(out[0], 0.0, 1e-12);
  EXPECT_NEAR(out[1], 1.0, 1e-12);
  EXPECT_NEAR(out[4], -1.0, 1e-12);
}

// A half turn has trace 1 + 2cos(180°) = -1, which leaves no usable w to divide by, so the largest
// diagonal element has to choose the component to start from. The axes are picked to reach each
// such choice, including a tie.
TEST(QuaternionMatrix, CreateFromMatrixRoundTripsInEveryBranch) {
  struct Case { const char* branch; double ax, ay, az, degrees; };
  const Case cases[] = {
      {"trace", 1, 2, 3, 40},
      {"x dominant", 1, 0, 0, 180},
      {"x dominant, oblique", 1, 0.5, 0.2, 180},
      {"y dominant", 0, 1, 0, 180},
      {"x and y tie: y branch", 1, 1, 0, 180},
      {"z dominant", 0, 0, 1, 180},
      {"z dominant, oblique", 0.1, -0.3, 1, 179.99},
  };
  for (const Case& c : cases) {
    Quaternion q = unitAboutAxis(c.ax, c.ay, c.az, c.degrees);
    // Starting from zeros keeps a component that was never written from passing by luck.
    Quaternion back(0, 0, 0, 0);
    back.CreateFromMatrix(q.getMatrix());
    EXPECT_TRUE(sameRotation(back, q, 1e-6)) << c.branch << ": " << back.w << " " << back.x << " "
                                             << back.y << " " << back.z;
  }
}

TEST(QuaternionMatrix, RootsAreTakenInSinglePrecision) {
  Quaternion q(0, 0, 0, 0);
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double m[16];
  for (int i = 0; i < 16; ++i) m[i] = identity[i];
  m[0] = m[5] = m[10] = 0.1;  // t = 1.3: its float root differs from the double one
  q.CreateFromMatrix(m);
  // t is narrowed to float, its root taken in float, and the result widened. Then 0.25 / s is half
  // that root, about 0.570.
  const double s = 0.5 / static_cast<double>(std::sqrt(1.3f));
  EXPECT_EQ(q.w, 0.25 / s);
  EXPECT_NE(q.w, 0.25 / (0.5 / std::sqrt(1.3)));
}

TEST(QuaternionArithmetic, HamiltonProductComposesRotations) {
  const Quaternion a = unitAboutAxis(0, 0, 1, 30);
  const Quaternion b = unitAboutAxis(0, 0, 1, 60);
  EXPECT_TRUE(sameRotation(a * b, unitAboutAxis(0, 0, 1, 90), 1e-12));
  const Quaternion i(0, 1, 0, 0), j(0, 0, 1, 0);
  // Turns about a shared axis commute, so the sum of 30 and 60 degrees cannot show the operand
  // order; i * j = k can, since j * i would give z = -1.
  const Quaternion k = i * j;
  EXPECT_EQ(k.w, 0.0);
  EXPECT_EQ(k.z, 1.0);
  EXPECT_EQ((i + j).y, 1.0);
  EXPECT_EQ((i - j).y, -1.0);
}

struct SlerpResult { Quaternion q; std::string out; };

// Capturing starts before the call so that the line slerp prints is returned with its result.
SlerpResult slerpCaptured(const Quaternion& a, const Quaternion& b, double t) {
  testconsole::capture();
  Quaternion q = a.slerp(b, t);
  return {q, testconsole::captured()};
}

// The dot product is 1 or -1 here, and the sine of the angle, by which the general case divides,
// would be 0.
TEST(QuaternionSlerp, EqualOrOppositeEndsReturnTheStart) {
  const Quaternion a(1, 0, 0, 0);
  for (const Quaternion& b : {Quaternion(1, 0, 0, 0), Quaternion(-1, 0, 0, 0)}) {
    const SlerpResult r = slerpCaptured(a, b, 0.25);
    EXPECT_EQ(r.out, "QA 0.25\n");
    EXPECT_EQ(r.q.w, 1.0);
    EXPECT_EQ(r.q.x, 0.0);
  }
}

// The half angle is 0.05 degrees, whose sine is about 0.00087. This path ignores t: 0.9 still
// gives equal halves.
TEST(QuaternionSlerp, NearlyEqualEndsAreAveraged) {
  const Quaternion a = unitAboutAxis(0, 0, 1, 0);
  const Quaternion b = unitAboutAxis(0, 0, 1, 0.1);  // sin of the half angle below 0.001
  const SlerpResult r = slerpCaptured(a, b, 0.9);
  EXPECT_EQ(r.out, "halfway 0.9\n");
  EXPECT_DOUBLE_EQ(r.q.z, 0.5 * b.z);
}

// The quaternions are 45 degrees apart, so each end is weighted by sin 22.5° / sin 45°, about
// 0.541. Only the start and end of the printed line are checked.
TEST(QuaternionSlerp, GeneralCaseInterpolatesTheAngle) {
  const Quaternion a = unitAboutAxis(0, 0, 1, 0);
  const Quaternion b = unitAboutAxis(0, 0, 1, 90);
  const SlerpResult r = slerpCaptured(a, b, 0.5);
  EXPECT_TRUE(sameRotation(r.q, unitAboutAxis(0, 0, 1, 45), 1e-12));
  EXPECT_EQ(r.out.rfind("last ", 0), 0u);
  EXPECT_NE(r.out.find(" 0.5\n"), std::string::npos);
  EXPECT_EQ(r.q.rotationMatrix[5], 1.0);  // result matrix is the identity until rebuilt
}

}  // namespace
