/*
 * Keeps an orientation as four parts next to a cached matrix that is refreshed on request. The
 * CreateFrom methods and the arithmetic set the parts only, so the cache holds the identity, or
 * the last matrix built, until getMatrix runs CreateMatrix over it. Arithmetic results begin with
 * an identity cache, while copies take the source's cache along. Nothing here normalises, so
 * CreateMatrix gives a pure rotation only for parts of unit length.
 */
#include "math/quaternion.h"

#include <cmath>
#include <cstring>

#include "platform/console/console.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The matrix conversion takes its roots in single precision.
double singleSqrt(double value) { return std::sqrt(static_cast<float>(value)); }

// Results of the arithmetic start from the default parts and an identity
// matrix, then get their four values.
Quaternion fromParts(double w, double x, double y, double z) {
  Quaternion q;
  q.w = w;
  q.x = x;
  q.y = y;
  q.z = z;
  return q;
}

}  // namespace

Quaternion::Quaternion() : w(1.0), z(0.0), y(0.0), x(1.0) { setIdentityMatrix(); }

Quaternion::Quaternion(double w, double x, double y, double z) : w(w), z(z), y(y), x(x) {
  setIdentityMatrix();
}

Quaternion::Quaternion(const Quaternion& other) : w(other.w), z(other.z), y(other.y), x(other.x) {
  std::memcpy(rotationMatrix, other.rotationMatrix, sizeof rotationMatrix);
}

Quaternion& Quaternion::operator=(const Quaternion& other) {
  w = other.w;
  z = other.z;
  y = other.y;
  x = other.x;
  std::memcpy(rotationMatrix, other.rotationMatrix, sizeof rotationMatrix);
  return *this;
}

Quaternion::~Quaternion() = default;

void Quaternion::setIdentityMatrix() {
  // Multiples of 5 are the indices 0, 5, 10 and 15, the diagonal of a 4 x 4 matrix.
  for (int i = 0; i < 16; ++i) rotationMatrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void Quaternion::CreateFromAxisAngle(double ax, double ay, double az, double degrees) {
  // The parts hold half the turn: 90 degrees about z gives w = cos 45 = 0.7071 and z = 0.7071. The
  // result has unit length only if the axis has.
  const double half = (degrees / 180.0 * kPi) * 0.5;
  const double s = std::sin(half);
  w = std::cos(half);
  x = s * ax;
  y = s * ay;
  z = s * az;
}

void Quaternion::CreateFromMatrix(const double* m) {
  // For a rotation matrix t equals 4 w^2, so a quarter turn about z has t = 2, s = 0.3536 and w =
  // z = 0.7071. Near a half turn w nears 0 and dividing by it would magnify rounding, so the other
  // branches take the root for the largest diagonal entry instead: a half turn about x has t = 0,
  // s = 4 and x = 1.
  const double t = m[0] + m[5] + m[10] + 1.0;
  if (t > 0.0001) {
    const double s = 0.5 / singleSqrt(t);
    w = 0.25 / s;
    x = (m[6] - m[9]) * s;
    y = (m[8] - m[2]) * s;
    z = (m[1] - m[4]) * s;
  } else if (m[0] > m[5] && m[0] > m[10]) {
    const double s = 2.0 * singleSqrt(1.0 + m[0] - m[5] - m[10]);
    w = (m[6] - m[9]) / s;
    x = s / 4.0;
    y = (m[4] + m[1]) / s;
    z = (m[8] + m[2]) / s;
  } else if (m[5] > m[10]) {
    const double s = 2.0 * singleSqrt(1.0 + m[5] - m[0] - m[10]);
    w = (m[8] - m[2]) / s;
    x = (m[4] + m[1]) / s;
    y = s / 4.0;
    z = (m[9] + m[6]) / s;
  } else {
    const double s = 2.0 * singleSqrt(1.0 + m[10] - m[0] - m[5]);
    w = (m[1] - m[4]) / s;
    x = (m[8] + m[2]) / s;
    y = (m[9] + m[6]) / s;
    z = s / 4.0;
  }
}

void Quaternion::CreateMatrix(double* m) const {
  if (m == nullptr) return;
  m[0] = 1.0 - 2.0 * (y * y + z * z);
  m[1] = 2.0 * (x * y + w * z);
  m[2] = 2.0 * (x * z - w * y);
  m[3] = 0.0;
  m[4] = 2.0 * (x * y - w * z);
  m[5] = 1.0 - 2.0 * (x * x + z * z);
  m[6] = 2.0 * (y * z + w * x);
  m[7] = 0.0;
  m[8] = 2.0 * (x * z + w * y);
  m[9] = 2.0 * (y * z - w * x);
  m[10] = 1.0 - 2.0 * (x * x + y * y);
  m[11] = 0.0;
  m[12] = 0.0;
  m[13] = 0.0;
  m[14] = 0.0;
  m[15] = 1.0;
}

double* Quaternion::getMatrix() {
  CreateMatrix(rotationMatrix);
  return rotationMatrix;
}

Quaternion Quaternion::operator*(Quaternion b) const {
  // The Hamilton product depends on the order: for unit parts the result turns by b first, then by
  // this one.
  return fromParts(w * b.w - x * b.x - y * b.y - z * b.z,
                   x * b.w + w * b.x + y * b.z - z * b.y,
                   y * b.w + w * b.y + z * b.x - x * b.z,
                   z * b.w + w * b.z + x * b.y - y * b.x);
}

Quaternion Quaternion::operator+(Quaternion b) const {
  return fromParts(w + b.w, x + b.x, y + b.y, z + b.z);
}

Quaternion Quaternion::operator-(Quaternion b) const {
  return fromParts(w - b.w, x - b.x, y - b.y, z - b.z);
}

Quaternion Quaternion::slerp(Quaternion b, double t) const {
  const double c = w * b.w + x * b.x + y * b.y + z * b.z;
  // Keeps acos inside its domain and sn away from 0; the parts of this one come back whatever t
  // is.
  if (std::fabs(c) >= 1.0) {
    console::line() << "QA " << t;
    return fromParts(w, x, y, z);
  }
  const double theta = std::acos(c);
  const double sn = std::sqrt(1.0 - c * c);
  double ra = 0.5, rb = 0.5;
  if (std::fabs(sn) < 0.001) {
    console::line() << "halfway " << t;
  } else {
    // For perpendicular parts (c = 0) at t = 0.5 both weights are sin 45 = 0.7071, which keeps the
    // result at unit length.
    ra = std::sin((1.0 - t) * theta) / sn;
    rb = std::sin(t * theta) / sn;
    console::line() << "last " << ra << " " << rb << " " << t;
  }
  return fromParts(ra * w + rb * b.w, ra * x + rb * b.x, ra * y + rb * b.y, ra * z + rb * b.z);
}
