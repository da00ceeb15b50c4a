#pragma once
// Rigid-body transforms on column-major 4 x 4 float matrices (element (r, c)
// at index 4c + r, translation at 12, 13, 14) and float[3] points. R is the
// rotation part (the upper-left 3 x 3 block), t the translation. Every
// expression is evaluated in double and narrowed once when stored. Inputs and
// out may share a buffer.

template <typename T>
class MatrixRoutines;

template <>
class MatrixRoutines<float> {
 public:
  MatrixRoutines() = delete;

  // out = a x b; the last rows of a and b are not read, out's is (0, 0, 0, 1).
  static void matrixMultiply4x4RigidBody(const float* a, const float* b, float* out);
  // out = transpose(R) (point - t): the inverse only while R is orthonormal.
  static void ToLocal(const float* point, const float* m, float* out);
  // out = R point + t.
  static void multiplyPoint(const float* point, const float* m, float* out);
  // out = R v.
  static void MultiplyRotationVector(const float* v, const float* m, float* out);
};
