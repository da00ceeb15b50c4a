#pragma once
// A 4 x 4 float matrix, column-major as OpenGL takes it: element (r, c) at
// index 4c + r, the translation at 12, 13 and 14.
#include "math/vector3d.h"

class Matrix2d {
 public:
  float elements[16];

  Matrix2d();  // all 0
  explicit Matrix2d(const float* values);
  explicit Matrix2d(const double* values);  // each narrowed to float

  Matrix2d operator*(const Matrix2d& b) const;
  // The point m (v, 1): the first three rows only.
  Vector3d operator*(const Vector3d& v) const;
  float& operator[](int i);

  void setZero();
  void setIdentity();
  // Adds v to the translation; it does not replace it.
  void setTranslationTo(const Vector3d& v);
  void setRow(int i, const Vector3d& v);
  void transposeMatrix();
  // Rotation elements from an axis and an angle (radians); read
  // column-major this turns by -angle about the axis. An axis shorter than
  // 1e-6 leaves the matrix as it was.
  void axisAngle(float x, float y, float z, float angle);
  // False, after printing the matrix, when a column's squared length is
  // below 0.9.
  bool isValidRotation();
  // dst = src^-1 by cofactors. A singular src (zero or non-finite
  // determinant) leaves dst unchanged and returns false.
  static bool invertMatrix(const Matrix2d& src, Matrix2d& dst);
  void printOut() const;
};
