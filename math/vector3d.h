#pragma once
// The one 3-vector of the system: positions, forces, directions and RGB
// colours. Every component operation is evaluated in double precision and
// narrowed to float when the result is stored, so results do not depend on
// how the compiler keeps intermediates.
#include "math/spherical_coords.h"

class Vector3d {
 public:
  float x;
  float y;
  float z;

  Vector3d();
  Vector3d(float x, float y, float z);
  explicit Vector3d(const float* p);
  explicit Vector3d(SphericalCoords s);

  Vector3d operator*(const Vector3d& b) const;  // cross product
  Vector3d operator*(float s) const;
  Vector3d operator/(float s) const;
  Vector3d operator+(const Vector3d& b) const;
  Vector3d operator-(const Vector3d& b) const;
  Vector3d operator-() const;
  bool operator==(const Vector3d& b) const;
  bool operator!=(const Vector3d& b) const;
  // A value, not a reference; indices past 2 read as 0.
  float operator[](unsigned i) const;

  float euclideanDistance(const Vector3d& b) const;
  double squaredEuclideanDistance(const Vector3d& b) const;
  float squaredEuclideanDistanceSCALE(const Vector3d& b) const;
  // n is expected to be of unit length.
  static Vector3d reflectInNormal(const Vector3d& v, const Vector3d& n);

  // A vector of length exactly 0 is left as it is.
  void normalize();
  float size() const;
  float sizeSqr() const;
  // m is a row-major 3 x 4 affine transform.
  void multiplyMatrix(const float* m);
  SphericalCoords getSphericalRep() const;
  void setValues(SphericalCoords s);
  void print() const;
  // Maps -1..1 to 0..1 on every axis.
  Vector3d rangeCompress() const;
  float* glFormat();
  const float* glFormat() const;
  bool isZero() const;

  // Strict: a difference equal to tol on any axis is not equal.
  static bool isEqual(const Vector3d& a, const Vector3d& b, float tol);
  static bool testEquality(const Vector3d& a, const Vector3d& b);
  static Vector3d normalize(const Vector3d& v);
  static float dotProduct(const Vector3d& a, const Vector3d& b);
  static Vector3d crossProduct(const Vector3d& a, const Vector3d& b);
  // Radians; 0 when either is the zero vector.
  static float angleBetweenVectors(const Vector3d& a, const Vector3d& b);
  static float signedAngleBetweenVectors(const Vector3d& a, const Vector3d& b);
  // axis 'x', 'y' or 'z' is dropped from both before measuring.
  static float angleBetweenVectors2d(const Vector3d& a, const Vector3d& b, char axis);
  static void limitVector(Vector3d& v, float max);
  static float xzLength(Vector3d v);
  static float xzLengthSqr(Vector3d v);
};
