/*
 * Handles plane vectors: arithmetic, length, reflection and full-turn angles. The length from size
 * feeds normalize and angleBetweenVectors, and dotProduct feeds both the reflection and the angle,
 * so these start from values already rounded to float. CustomMath::onLeft decides which half turn
 * an angle lies in.
 */
#include "math/vector2d.h"

#include <algorithm>
#include <cmath>

#include "math/custom_math.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

}  // namespace

Vector2d::Vector2d() : x(0.0f), y(0.0f) {}
Vector2d::Vector2d(const float* p) : x(p[0]), y(p[1]) {}
Vector2d::Vector2d(float x, float y) : x(x), y(y) {}

Vector2d Vector2d::operator*(float s) const { return {narrow(double(x) * s), narrow(double(y) * s)}; }
Vector2d Vector2d::operator+(const Vector2d& b) const { return {narrow(double(b.x) + x), narrow(double(b.y) + y)}; }
Vector2d Vector2d::operator-(const Vector2d& b) const { return {narrow(double(x) - b.x), narrow(double(y) - b.y)}; }

float Vector2d::dotProduct(const Vector2d& a, const Vector2d& b) { return narrow(double(a.y) * b.y + double(a.x) * b.x); }

float Vector2d::size() const { return narrow(std::sqrt(double(x) * x + double(y) * y)); }

bool Vector2d::normalize() {
  const double length = size();
  if (length == 0.0) return false;
  x = narrow(x / length);
  y = narrow(y / length);
  return true;
}

Vector2d Vector2d::reflectInNormal(const Vector2d& v, const Vector2d& n) {
  // Takes away twice the part of v along n: v = (1, -1) with n = (0, 1) gives twiceDot = -2 and
  // the result (1, 1).
  const double twiceDot = 2.0 * dotProduct(v, n);
  return {narrow(v.x - twiceDot * n.x), narrow(v.y - twiceDot * n.y)};
}

float Vector2d::angleBetweenVectors(const Vector2d& a, const Vector2d& b) {
  // A zero vector has no direction to measure from or to.
  const double lengths = double(b.size()) * a.size();
  if (!(lengths > 0.0)) return 0.0f;
  // Rounding can push the ratio a hair past +-1, where acos gives NaN.
  const double cosine = dotProduct(a, b) / lengths;
  double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
  // acos covers just 0 to pi, so when onLeft says no the rest of the full turn is taken: pi/2
  // becomes 3 pi/2.
  if (!CustomMath::onLeft(0.0f, 0.0f, a.x, a.y, b.x, b.y)) angle = 6.283185307179586 - angle;
  return narrow(angle);
}

float* Vector2d::glFormat() { return &x; }
