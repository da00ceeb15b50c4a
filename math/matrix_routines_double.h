#pragma once
// Rigid-body transforms by a column-major 4 x 4 matrix (OpenGL order, element
// (r, c) at 4c + r, translation at 12..14) and transposition and products of
// 0-based row-major dense matrices.
#include "math/matrix_routines.h"

template <>
class MatrixRoutines<double> {
 public:
  // out = R p + t.
  static void multiplyPoint(const double* p, const double* M, double* out);
  // out = R v.
  static void MultiplyRotationVector(const double* v, const double* M, double* out);
  // dst (cols x rows) = transpose of src (rows x cols); separate arrays.
  static void transposeMatrix(const double* src, double* dst, int rows, int cols);
  // C[i][j] = sum over k < rowsB of A[i][k] B[k][j], accumulated from 0 in
  // ascending k, for i < rowsA and j < colsB; C has row stride colsC. C need
  // not be cleared; rowsC is not used.
  static void matrixMultiply(const double* A, const double* B, double* C, int rowsA, int colsA,
                             int rowsB, int colsB, int rowsC, int colsC);
};
