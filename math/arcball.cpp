#include "math/arcball.h"

#include <algorithm>
#include <cmath>

namespace {

float narrow(double value) { return static_cast<float>(value); }

// Below two pixels (width - 1) / 2 is no longer a positive span and the
// factors would turn infinite, so every point would map to NaN.
float adjustFactor(float extent) { return narrow(1.0 / ((std::max(extent, 2.0f) - 1.0) * 0.5)); }

// Start and end points this close give no trustworthy axis: no rotation.
constexpr double kAxisEpsilon = 1.0e-5;

// Far above what one tick's rounding moves a scale, far below any scale set
// on purpose.
constexpr double kRoundingScaleTolerance = 1.0e-5;

double squaredColumnLength(const Matrix4f_t& m, int c) {
  return double(m(0, c)) * m(0, c) + double(m(1, c)) * m(1, c) + double(m(2, c)) * m(2, c);
}

}  // namespace

ArcBall_t::ArcBall_t(float width, float height) : startVector{0, 0, 0}, endVector{0, 0, 0} {
  setBounds(width, height);
}

void ArcBall_t::setBounds(float width, float height) {
  adjustWidth = adjustFactor(width);
  adjustHeight = adjustFactor(height);
}

void ArcBall_t::_mapToSphere(Tuple2f_t point, Tuple3f_t& out) const {
  // The window's y axis points down, the sphere's up.
  const float x = narrow(double(point.x) * adjustWidth - 1.0);
  const float y = narrow(1.0 - double(point.y) * adjustHeight);
  const float lengthSquared = narrow(double(y) * y + double(x) * x);
  if (lengthSquared > 1.0f) {
    const float k = narrow(1.0 / std::sqrt(double(lengthSquared)));
    out = {narrow(double(x) * k), narrow(double(y) * k), 0.0f};
  } else {
    out = {x, y, narrow(std::sqrt(1.0 - lengthSquared))};
  }
}

void ArcBall_t::click(Tuple2f_t point) { _mapToSphere(point, startVector); }

void ArcBall_t::drag(Tuple2f_t point, Tuple4f_t* rotation) {
  _mapToSphere(point, endVector);
  if (rotation == nullptr) return;
  Tuple3f_t axis;
  Vector3fCross(axis, startVector, endVector);
  if (Vector3fLength(axis) > kAxisEpsilon) {
    *rotation = {axis.x, axis.y, axis.z, Vector3fDot(endVector, startVector)};
  } else {
    *rotation = {0.0f, 0.0f, 0.0f, 0.0f};
  }
}

float Vector3fDot(const Tuple3f_t& a, const Tuple3f_t& b) {
  return narrow(double(a.y) * b.y + double(a.x) * b.x + double(a.z) * b.z);
}

float Vector3fLengthSquared(const Tuple3f_t& v) { return Vector3fDot(v, v); }

float Vector3fLength(const Tuple3f_t& v) { return narrow(std::sqrt(double(Vector3fLengthSquared(v)))); }

void Vector3fCross(Tuple3f_t& out, const Tuple3f_t& a, const Tuple3f_t& b) {
  const Tuple3f_t result{narrow(double(a.y) * b.z - double(a.z) * b.y),
                         narrow(double(a.z) * b.x - double(a.x) * b.z),
                         narrow(double(a.x) * b.y - double(a.y) * b.x)};
  out = result;
}

void Matrix3fSetRotationFromQuat4f(Matrix3f_t& out, const Tuple4f_t& q) {
  const float n = narrow(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
  const float s = n > 0.0f ? narrow(2.0 / n) : 0.0f;
  const float xs = narrow(double(q.x) * s), ys = narrow(double(q.y) * s), zs = narrow(double(q.z) * s);
  const float wx = narrow(double(q.w) * xs), wy = narrow(double(q.w) * ys), wz = narrow(double(q.w) * zs);
  const float xx = narrow(double(q.x) * xs), xy = narrow(double(q.x) * ys), xz = narrow(double(q.x) * zs);
  const float yy = narrow(double(q.y) * ys), yz = narrow(double(q.y) * zs), zz = narrow(double(q.z) * zs);
  out(0, 0) = narrow(1.0 - (double(yy) + zz));
  out(0, 1) = narrow(double(xy) - wz);
  out(0, 2) = narrow(double(xz) + wy);
  out(1, 0) = narrow(double(xy) + wz);
  out(1, 1) = narrow(1.0 - (double(xx) + zz));
  out(1, 2) = narrow(double(yz) - wx);
  out(2, 0) = narrow(double(xz) - wy);
  out(2, 1) = narrow(double(yz) + wx);
  out(2, 2) = narrow(1.0 - (double(xx) + yy));
}

void Matrix3fMulMatrix3f(Matrix3f_t& a, const Matrix3f_t& b) {
  Matrix3f_t product;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      product(r, c) = narrow(double(a(r, 0)) * b(0, c) + double(a(r, 1)) * b(1, c) + double(a(r, 2)) * b(2, c));
    }
  }
  a = product;
}

float Matrix4fSVD(const Matrix4f_t& m, Matrix3f_t* rotation3, Matrix4f_t* rotation4) {
  // Read everything from m before rotation4, which may be m, is written.
  double columnLength[3];
  for (int c = 0; c < 3; ++c) columnLength[c] = std::sqrt(squaredColumnLength(m, c));
  double sumOfSquares = 0.0;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) sumOfSquares += double(m(r, c)) * m(r, c);
  }
  const float scale = narrow(std::sqrt(sumOfSquares / 3.0));
  if (rotation3 != nullptr) {
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) {
        (*rotation3)(r, c) = columnLength[c] > 0.0 ? narrow(m(r, c) / columnLength[c]) : m(r, c);
      }
    }
  }
  if (rotation4 != nullptr) {
    if (rotation4 != &m) Matrix4fSetRotationScaleFromMatrix4f(*rotation4, m);
    for (int c = 0; c < 3; ++c) {
      if (columnLength[c] == 0.0) continue;
      const float inverseLength = narrow(1.0 / columnLength[c]);
      for (int r = 0; r < 3; ++r) (*rotation4)(r, c) = narrow(double((*rotation4)(r, c)) * inverseLength);
    }
  }
  return scale;
}

void Matrix4fSetRotationScaleFromMatrix4f(Matrix4f_t& out, const Matrix4f_t& m) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) out(r, c) = m(r, c);
  }
}

void Matrix4fSetRotationScaleFromMatrix3f(Matrix4f_t& out, const Matrix3f_t& m) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) out(r, c) = m(r, c);
  }
}

void Matrix4fMulRotationScale(Matrix4f_t& m, float s) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) m(r, c) = narrow(double(m(r, c)) * s);
  }
}

void Matrix4fSetRotationFromMatrix3f(Matrix4f_t& out, const Matrix3f_t& rotation) {
  // The servo thread rewrites the same transform every tick. Taking the scale
  // as measured, times a rotation whose columns are a hair off unit length,
  // would compound that hair tick after tick into a molecule that visibly
  // grows or shrinks. So the rotation is brought to unit scale first, and a
  // scale that only rounding has moved from 1 is taken as 1.
  float scale = Matrix4fSVD(out, nullptr, nullptr);
  if (std::fabs(scale - 1.0) < kRoundingScaleTolerance) scale = 1.0f;
  Matrix4fSetRotationScaleFromMatrix3f(out, rotation);
  const float rotationScale = Matrix4fSVD(out, nullptr, nullptr);
  if (rotationScale > 0.0f) Matrix4fMulRotationScale(out, narrow(scale / double(rotationScale)));
}
