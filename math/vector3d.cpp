/*
 * Implements 3-D vector algebra, conversion to and from spherical angles, and angle measurement on
 * three packed floats. Lengths and distances share lengthOf, and the angle functions build on
 * size, dotProduct and crossProduct, whose results are already rounded to float. The operators
 * return new vectors, while the member normalize, multiplyMatrix, setValues and limitVector change
 * one in place.
 */
#include "math/vector3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/console/console.h"

static_assert(sizeof(Vector3d) == 3 * sizeof(float) && offsetof(Vector3d, z) == 2 * sizeof(float),
              "glFormat and raw file dumps rely on three packed floats");

namespace {

constexpr double kPi = 3.141592653589793;

float narrow(double value) { return static_cast<float>(value); }

// Rounding can push a cosine a hair past +-1, and acos would give NaN.
double clampedAcos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }
double clampedAsin(double sine) { return std::asin(std::clamp(sine, -1.0, 1.0)); }

// The length rule: the sum of squares is narrowed before its root is taken.
float lengthOf(double dx, double dy, double dz) {
  // Narrowing here also sets the smallest length that registers: components near 1e-23 give
  // squares near 1e-46, which round to 0 as a float, so such a vector measures 0 and normalize
  // leaves it as it is.
  const float sumOfSquares = narrow(dx * dx + dy * dy + dz * dz);
  return narrow(std::sqrt(static_cast<double>(sumOfSquares)));
}

}  // namespace

Vector3d::Vector3d() : x(0.0f), y(0.0f), z(0.0f) {}
Vector3d::Vector3d(float x, float y, float z) : x(x), y(y), z(z) {}
Vector3d::Vector3d(const float* p) : x(p[0]), y(p[1]), z(p[2]) {}
Vector3d::Vector3d(SphericalCoords s) : Vector3d() { setValues(s); }

// Between two vectors * is the cross product, so swapping the operands flips the sign of the
// result; the scalar product is dotProduct.
Vector3d Vector3d::operator*(const Vector3d& b) const { return crossProduct(*this, b); }

Vector3d Vector3d::operator*(float s) const {
  const double f = s;
  return {narrow(x * f), narrow(y * f), narrow(z * f)};
}

Vector3d Vector3d::operator/(float s) const {
  const double d = s;
  return {narrow(x / d), narrow(y / d), narrow(z / d)};
}

Vector3d Vector3d::operator+(const Vector3d& b) const {
  return {narrow(double(x) + b.x), narrow(double(y) + b.y), narrow(double(z) + b.z)};
}

Vector3d Vector3d::operator-(const Vector3d& b) const {
  return {narrow(double(x) - b.x), narrow(double(y) - b.y), narrow(double(z) - b.z)};
}

Vector3d Vector3d::operator-() const { return {-x, -y, -z}; }

// Exact comparison: 0 equals -0, and a vector holding a NaN is unequal even to itself. isEqual is
// the variant with a tolerance.
bool Vector3d::operator==(const Vector3d& b) const { return x == b.x && y == b.y && z == b.z; }
bool Vector3d::operator!=(const Vector3d& b) const { return !(*this == b); }

float Vector3d::operator[](unsigned i) const {
  switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return 0.0f;
  }
}

float Vector3d::euclideanDistance(const Vector3d& b) const {
  return lengthOf(double(b.x) - x, double(b.y) - y, double(b.z) - z);
}

double Vector3d::squaredEuclideanDistance(const Vector3d& b) const {
  const double dx = double(b.x) - x;
  const double dy = double(b.y) - y;
  const double dz = double(b.z) - z;
  return dx * dx + dy * dy + dz * dz;
}

// Applies no scale factor; it is the double result above rounded to float.
float Vector3d::squaredEuclideanDistanceSCALE(const Vector3d& b) const {
  return narrow(squaredEuclideanDistance(b));
}

Vector3d Vector3d::reflectInNormal(const Vector3d& v, const Vector3d& n) {
  const double twiceDot = 2.0 * dotProduct(v, n);
  return {narrow(v.x - twiceDot * n.x), narrow(v.y - twiceDot * n.y), narrow(v.z - twiceDot * n.z)};
}

void Vector3d::normalize() {
  const double length = size();
  if (length == 0.0) return;
  x = narrow(x / length);
  y = narrow(y / length);
  z = narrow(z / length);
}

float Vector3d::size() const { return lengthOf(x, y, z); }

float Vector3d::sizeSqr() const { return narrow(double(x) * x + double(y) * y + double(z) * z); }

void Vector3d::multiplyMatrix(const float* m) {
  // The old coordinates are copied first because x and y are overwritten while later rows still
  // need them. The matrix is read by rows with the translation at 3, 7 and 11, unlike the
  // column-major layout of MatrixRoutines.
  const double ox = x, oy = y, oz = z;
  x = narrow(m[0] * ox + m[1] * oy + m[2] * oz + m[3]);
  y = narrow(m[4] * ox + m[5] * oy + m[6] * oz + m[7]);
  z = narrow(m[8] * ox + m[9] * oy + m[10] * oz + m[11]);
}

SphericalCoords Vector3d::getSphericalRep() const {
  SphericalCoords s;
  s.r = size();
  // The angles of the zero vector, and the azimuth on the z axis, are
  // undefined; 0 keeps NaN out of whatever is built from them.
  if (s.r != 0.0f) s.polarAngle = narrow(clampedAcos(z / double(s.r)));
  const double rho = std::sqrt(double(x) * x + double(y) * y);
  if (rho != 0.0) {
    const double angle = clampedAsin(y / rho);
    // asin cannot tell left from right, so a negative x mirrors the angle about the y axis. The
    // azimuth thus runs from -pi/2 to 3 pi/2: (-1, -1, 0) has asin = -pi/4 and yields 5 pi/4.
    s.azimuth = narrow(x >= 0.0f ? angle : kPi - angle);
  }
  return s;
}

void Vector3d::setValues(SphericalCoords s) {
  const double t = s.polarAngle, p = s.azimuth, r = s.r;
  x = narrow(std::cos(p) * std::sin(t) * r);
  y = narrow(std::sin(p) * std::sin(t) * r);
  z = narrow(std::cos(t) * r);
}

void Vector3d::print() const { console::line() << "X: " << x << " Y: " << y << " Z: " << z; }

// Maps components from [-1, 1] to [0, 1]: -1 becomes 0, 0 becomes 0.5 and 1 stays 1. Values
// outside that range are not clamped.
Vector3d Vector3d::rangeCompress() const {
  return {narrow((x + 1.0) * 0.5), narrow((y + 1.0) * 0.5), narrow((z + 1.0) * 0.5)};
}

// Points into the vector itself, so writes through it change x, y and z, and it is valid no longer
// than the vector.
float* Vector3d::glFormat() { return &x; }
const float* Vector3d::glFormat() const { return &x; }

bool Vector3d::isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

// Compares component by component, not by distance. The test is strict, so a tol of 0 rejects even
// identical vectors, and its negated form makes a NaN difference count as unequal.
bool Vector3d::isEqual(const Vector3d& a, const Vector3d& b, float tol) {
  for (unsigned i = 0; i < 3; ++i)
    if (!(std::fabs(narrow(double(a[i]) - b[i])) < tol)) return false;
  return true;
}

bool Vector3d::testEquality(const Vector3d& a, const Vector3d& b) { return a == b; }

Vector3d Vector3d::normalize(const Vector3d& v) {
  Vector3d copy = v;
  copy.normalize();
  return copy;
}

float Vector3d::dotProduct(const Vector3d& a, const Vector3d& b) {
  return narrow(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
}

Vector3d Vector3d::crossProduct(const Vector3d& a, const Vector3d& b) {
  return {narrow(double(a.y) * b.z - double(a.z) * b.y), narrow(double(a.z) * b.x - double(a.x) * b.z),
          narrow(double(a.x) * b.y - double(a.y) * b.x)};
}

float Vector3d::angleBetweenVectors(const Vector3d& a, const Vector3d& b) {
  // A zero vector has no direction to measure from or to.
  const double lengths = double(b.size()) * a.size();
  if (!(lengths > 0.0)) return 0.0f;
  const double cosine = dotProduct(a, b) / lengths;
  return narrow(clampedAcos(cosine));
}

float Vector3d::signedAngleBetweenVectors(const Vector3d& a, const Vector3d& b) {
  const float angle = angleBetweenVectors(a, b);
  const Vector3d c = crossProduct(a, b);
  // The sign tells whether the cross product points to the (1, 1, 1) side: from x to y it is (0,
  // 0, 1), giving +pi/2, and from y to x -pi/2. A sum of exactly 0 takes the negative branch, so
  // opposite vectors give -pi.
  return double(c.x) + c.y + c.z > 0.0 ? angle : -angle;
}

// Drops the named axis from copies of both vectors and measures the unsigned angle in the
// remaining plane. A vector lying along that axis becomes zero and gives 0; another axis character
// leaves the full 3-D angle.
float Vector3d::angleBetweenVectors2d(const Vector3d& a, const Vector3d& b, char axis) {
  Vector3d pa = a, pb = b;
  switch (axis) {
    case 'x': pa.x = pb.x = 0.0f; break;
    case 'y': pa.y = pb.y = 0.0f; break;
    case 'z': pa.z = pb.z = 0.0f; break;
    default: break;
  }
  return angleBetweenVectors(pa, pb);
}

void Vector3d::limitVector(Vector3d& v, float max) {
  // Shorter vectors, the zero vector included, stay untouched for a max of 0 or more; (3, 4, 0)
  // with max 2.5 becomes about (1.5, 2, 0).
  if (v.size() > max) v = normalize(v) * max;
}

float Vector3d::xzLength(Vector3d v) { return lengthOf(v.x, 0.0, v.z); }

float Vector3d::xzLengthSqr(Vector3d v) { return narrow(double(v.x) * v.x + double(v.z) * v.z); }
