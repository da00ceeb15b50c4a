/*
 * Treats the four components alike, computing in double and rounding results to float; w gets no
 * special role, so adding two default vectors gives w = 2, and size and normalize count it too.
 */
#include "math/vector4d.h"

#include <cmath>

namespace {

float narrow(double value) { return static_cast<float>(value); }

}  // namespace

Vector4d::Vector4d() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
Vector4d::Vector4d(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

Vector4d Vector4d::operator*(float s) const {
  const double f = s;
  return {narrow(x * f), narrow(y * f), narrow(z * f), narrow(w * f)};
}

Vector4d Vector4d::operator+(const Vector4d& b) const {
  return {narrow(double(b.x) + x), narrow(double(b.y) + y), narrow(double(b.z) + z), narrow(double(b.w) + w)};
}

Vector4d Vector4d::operator-(const Vector4d& b) const {
  return {narrow(double(x) - b.x), narrow(double(y) - b.y), narrow(double(z) - b.z), narrow(double(w) - b.w)};
}

Vector4d Vector4d::operator-() const { return {-x, -y, -z, -w}; }

// The comparison is exact, and a NaN component makes a vector differ from itself.
bool Vector4d::operator!=(const Vector4d& b) const { return x != b.x || y != b.y || z != b.z || w != b.w; }

float Vector4d::operator[](unsigned i) const {
  switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: return 0.0f;
  }
}

bool Vector4d::isEqual(const Vector4d& a, const Vector4d& b, float tolerance) {
  // Differences are compared in double, without the rounding Vector3d::isEqual applies first; a
  // NaN difference fails the test.
  for (unsigned i = 0; i < 4; ++i)
    if (!(std::fabs(double(a[i]) - b[i]) < tolerance)) return false;
  return true;
}

// The sum stays in double until its root is taken, so small components do not vanish as they can
// in Vector3d::size.
float Vector4d::size() const { return narrow(std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w)); }

void Vector4d::normalize() {
  // (1, 1, 1, 1) has size 2 and becomes 0.5 in each component.
  const double length = size();
  if (length == 0.0) return;
  x = narrow(x / length);
  y = narrow(y / length);
  z = narrow(z / length);
  w = narrow(w / length);
}

float Vector4d::dotProduct(const Vector4d& a, const Vector4d& b) {
  return narrow(double(a.y) * b.y + double(a.x) * b.x + double(a.z) * b.z + double(a.w) * b.w);
}
