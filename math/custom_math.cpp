/*
 * Works out side tests, rotations, degree trigonometry, random decimals and rounding, with no
 * state of its own beyond the sequence of rand(). A rotation can be built as a quaternion from
 * axis and angle, combined with others by multiplyQuat and expanded by createMatrix, while
 * alignTwoVectors writes straight into a Matrix2d. The random and rounding helpers share one
 * clamped truncation, so huge or NaN floats never reach an undefined conversion.
 */
#include "math/custom_math.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kDegreesPerRadian = 57.295780181884766;
constexpr double kPi = 3.141592653589793;

float narrow(double value) { return static_cast<float>(value); }

constexpr double kLowestInt = std::numeric_limits<int>::min();
constexpr double kHighestInt = std::numeric_limits<int>::max();

// Truncation towards zero, where values beyond the int range are clamped to
// it (converting them is undefined) and NaN gives 0.
int truncatedToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= kLowestInt) return std::numeric_limits<int>::min();
  if (value >= kHighestInt) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

// The sign of a cross product decides. For the line (0, 0) to (1, 0) and the point (0, 1), d is (0
// - 1) * -1 = 1, so the point is on the left with y pointing up.
bool CustomMath::onLeft(float px, float py, float x1, float y1, float x2, float y2) {
  const double d = (double(x1) - x2) * -double(py) + (double(y1) - y2) * px + (double(x1) * y2 - double(y1) * x2);
  return d >= 0.0;
}

// The angle is in radians. An axis that is not of unit length gives a quaternion that is not
// either, and createMatrix would then yield more than a rotation.
void CustomMath::createFromAxisAngle(float x, float y, float z, float angle, float* out) {
  const double h = angle * 0.5;
  const double s = std::sin(h);
  out[0] = narrow(x * s);
  out[1] = narrow(y * s);
  out[2] = narrow(z * s);
  out[3] = narrow(std::cos(h));
}

void CustomMath::createMatrix(float* out, float fx, float fy, float fz, float fw) {
  if (out == nullptr) return;
  const double x = fx, y = fy, z = fz, w = fw;
  out[0] = narrow(1.0 - 2.0 * (z * z + y * y));
  out[1] = narrow(2.0 * (z * w + x * y));
  out[2] = narrow(2.0 * (x * z - y * w));
  out[4] = narrow(2.0 * (x * y - z * w));
  out[5] = narrow(1.0 - 2.0 * (x * x + z * z));
  out[6] = narrow(2.0 * (x * w + y * z));
  out[8] = narrow(2.0 * (y * w + x * z));
  out[9] = narrow(2.0 * (y * z - x * w));
  out[10] = narrow(1.0 - 2.0 * (x * x + y * y));
  out[3] = out[7] = out[11] = out[12] = out[13] = out[14] = 0.0f;
  out[15] = 1.0f;
}

// As a rotation the result applies p first, then q. Both inputs are copied before out is written,
// so out may be p or q.
void CustomMath::multiplyQuat(const float* p, const float* q, float* out) {
  const Vector3d a(p[0], p[1], p[2]), b(q[0], q[1], q[2]);
  const double s = p[3], t = q[3];
  const double w = s * t - Vector3d::dotProduct(b, a);
  const Vector3d c = Vector3d::crossProduct(b, a);
  out[0] = narrow(c.x + (a.x * t + b.x * s));
  out[1] = narrow(c.y + (a.y * t + b.y * s));
  out[2] = narrow(c.z + (a.z * t + b.z * s));
  out[3] = narrow(w);
}

void CustomMath::alignTwoVectors(const Vector3d& a, const Vector3d& b, const Vector3d& axis, Matrix2d& out) {
  out.setIdentity();
  const float angle = Vector3d::angleBetweenVectors(a, b);
  // Near a half turn the cross product is almost zero and gives no dependable direction, so the
  // caller's axis is used. An angle of exactly zero leaves the identity.
  if (std::fabs(angle - kPi) < 0.001) {
    out.axisAngle(axis.x, axis.y, axis.z, angle);
  } else if (angle != 0.0f) {
    const Vector3d c = Vector3d::normalize(Vector3d::crossProduct(a, b));
    out.axisAngle(c.x, c.y, c.z, angle);
  }
}

float CustomMath::atan2d(const float& y, const float& x) { return narrow(std::atan2(double(y), double(x)) * kDegreesPerRadian); }
float CustomMath::acosd(const float& v) { return narrow(std::acos(double(v)) * kDegreesPerRadian); }
float CustomMath::asind(const float& v) { return narrow(std::asin(double(v)) * kDegreesPerRadian); }
float CustomMath::atand(const float& v) { return narrow(std::atan(double(v)) * kDegreesPerRadian); }
float CustomMath::cosd(const float& d) { return narrow(std::cos(d / kDegreesPerRadian)); }
float CustomMath::sind(const float& d) { return narrow(std::sin(d / kDegreesPerRadian)); }
float CustomMath::tand(const float& d) { return narrow(std::tan(d / kDegreesPerRadian)); }

float CustomMath::randomfloat(const float& low, const float& high, const int& digits) {
  const float p = narrow(std::pow(10.0, digits));
  const int a = truncatedToInt(double(low) * p);
  const int b = truncatedToInt(double(high) * p);
  // b - a + 1 would be zero or negative: no value lies in the range.
  if (b < a) return narrow(a / std::pow(10.0, digits));
  // Widened first, because b - a can exceed int. For 0.5 to 0.75 with 2 digits, a = 50, b = 75 and
  // span = 26, so both ends can come up.
  const long long span = static_cast<long long>(b) - a + 1;
  return narrow((std::rand() % span + a) / std::pow(10.0, digits));
}

int CustomMath::roundNearest(const float& value) {
  if (std::isnan(value)) return 0;
  // Caught before the negation below, which would end at minus the highest int, one short of the
  // lowest.
  if (value <= kLowestInt) return std::numeric_limits<int>::min();
  if (value < 0.0f) return -roundNearest(-value);
  const int i = truncatedToInt(value);
  // Keeps i + 1 from overflowing. Halves go outward: -2.5 is negated to 2.5, rounds to 3 and
  // returns as -3.
  if (i == std::numeric_limits<int>::max()) return i;
  return double(value) - i >= 0.5 ? i + 1 : i;
}
