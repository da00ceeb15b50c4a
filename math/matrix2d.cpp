/*
 * Carries out the float matrix's arithmetic on one array of 16 elements. Products, the axis-angle
 * rotation and the inverse are computed in double and pass through narrow when stored, so each
 * result is rounded to float once. axisAngle, setRow and setTranslationTo write only part of the
 * array, so what setZero or setIdentity put there before remains in the rest. isValidRotation
 * reports a failing matrix through printOut.
 */
#include "math/matrix2d.h"

#include <cmath>
#include <cstdio>

#include "platform/console/console.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

}  // namespace

Matrix2d::Matrix2d() { setZero(); }

Matrix2d::Matrix2d(const float* values) {
  for (int i = 0; i < 16; ++i) elements[i] = values[i];
}

Matrix2d::Matrix2d(const double* values) {
  for (int i = 0; i < 16; ++i) elements[i] = narrow(values[i]);
}

Matrix2d Matrix2d::operator*(const Matrix2d& b) const {
  Matrix2d product;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      // The product of two floats is exact in double, so only the additions and the final
      // narrowing round. The sum goes to a separate matrix, so m * m reads its operands unchanged.
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += double(elements[4 * k + r]) * b.elements[4 * c + k];
      product.elements[4 * c + r] = narrow(sum);
    }
  return product;
}

Vector3d Matrix2d::operator*(const Vector3d& v) const {
  const float* m = elements;
  const double x = v.x, y = v.y, z = v.z;
  return {narrow(m[0] * x + m[4] * y + m[8] * z + m[12]), narrow(m[1] * x + m[5] * y + m[9] * z + m[13]),
          narrow(m[2] * x + m[6] * y + m[10] * z + m[14])};
}

float& Matrix2d::operator[](int i) { return elements[i]; }

void Matrix2d::setZero() {
  for (float& e : elements) e = 0.0f;
}

void Matrix2d::setIdentity() {
  setZero();
  elements[0] = elements[5] = elements[10] = elements[15] = 1.0f;
}

void Matrix2d::setTranslationTo(const Vector3d& v) {
  elements[12] = narrow(double(elements[12]) + v.x);
  elements[13] = narrow(double(elements[13]) + v.y);
  elements[14] = narrow(double(elements[14]) + v.z);
}

// The four elements are contiguous, so read column-major they form column i, for i from 0 to 3.
// With i = 3 they are the translation and element 15, which becomes 0.
void Matrix2d::setRow(int i, const Vector3d& v) {
  elements[4 * i] = v.x;
  elements[4 * i + 1] = v.y;
  elements[4 * i + 2] = v.z;
  elements[4 * i + 3] = 0.0f;
}

void Matrix2d::transposeMatrix() {
  // Visits only the pairs above the diagonal, since swapping a pair twice would restore it. Index
  // 12 trades with index 3, so a translation ends up at 3, 7 and 11.
  for (int r = 0; r < 4; ++r)
    for (int c = r + 1; c < 4; ++c) {
      const float e = elements[4 * c + r];
      elements[4 * c + r] = elements[4 * r + c];
      elements[4 * r + c] = e;
    }
}

// Elements 12 to 15 are not written: on a default, all-zero matrix element 15 stays 0 and
// isValidRotation then fails. For the z axis and a quarter turn, c = 0 and s = 1 give m[1] = -1
// and m[4] = 1, so (1, 0, 0) goes to (0, -1, 0).
void Matrix2d::axisAngle(float ax, float ay, float az, float a) {
  const double length = std::sqrt(double(ax) * ax + double(ay) * ay + double(az) * az);
  if (length < 1e-06) return;
  const double x = ax / length, y = ay / length, z = az / length;
  const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
  float* m = elements;
  m[0] = narrow(x * t * x + c);
  m[1] = narrow(y * t * x - s * z);
  m[2] = narrow(s * y + z * t * x);
  m[3] = 0.0f;
  m[4] = narrow(s * z + y * t * x);
  m[5] = narrow(y * t * y + c);
  m[6] = narrow(z * t * y - s * x);
  m[7] = 0.0f;
  m[8] = narrow(z * t * x - s * y);
  m[9] = narrow(s * x + z * t * y);
  m[10] = narrow(t * z * z + c);
  m[11] = 0.0f;
}

bool Matrix2d::isValidRotation() {
  for (int j = 0; j < 4; ++j) {
    double sum = 0.0;
    // The sum covers all four elements, so in the last column a 1 at element 15 keeps it at 1 or
    // more whatever the translation.
    for (int i = 4 * j; i < 4 * j + 4; ++i) sum += double(elements[i]) * elements[i];
    if (std::fabs(sum) < 0.9) {
      printOut();
      return false;
    }
  }
  return true;
}

bool Matrix2d::invertMatrix(const Matrix2d& source, Matrix2d& dst) {
  double src[16], tmp[12], d[16];
  for (int i = 0; i < 4; ++i) {
    // Loads the source by rows, so src[4r + c] is element (r, c). Everything is copied before dst
    // is written, so dst may be the source itself.
    src[i] = source.elements[i * 4];
    src[i + 4] = source.elements[i * 4 + 1];
    src[i + 8] = source.elements[i * 4 + 2];
    src[i + 12] = source.elements[i * 4 + 3];
  }
  // cofactors of the first two rows, from products of the lower half
  tmp[0] = src[10] * src[15];
  tmp[1] = src[11] * src[14];
  tmp[2] = src[9] * src[15];
  tmp[3] = src[11] * src[13];
  tmp[4] = src[9] * src[14];
  tmp[5] = src[10] * src[13];
  tmp[6] = src[8] * src[15];
  tmp[7] = src[11] * src[12];
  tmp[8] = src[8] * src[14];
  tmp[9] = src[10] * src[12];
  tmp[10] = src[8] * src[13];
  tmp[11] = src[9] * src[12];
  d[0] = (tmp[0] * src[5] + tmp[3] * src[6] + tmp[4] * src[7]) - (tmp[1] * src[5] + tmp[2] * src[6] + tmp[5] * src[7]);
  d[1] = (tmp[1] * src[4] + tmp[6] * src[6] + tmp[9] * src[7]) - (tmp[0] * src[4] + tmp[7] * src[6] + tmp[8] * src[7]);
  d[2] = (tmp[2] * src[4] + tmp[7] * src[5] + tmp[10] * src[7]) - (tmp[3] * src[4] + tmp[6] * src[5] + tmp[11] * src[7]);
  d[3] = (tmp[5] * src[4] + tmp[8] * src[5] + tmp[11] * src[6]) - (tmp[4] * src[4] + tmp[9] * src[5] + tmp[10] * src[6]);
  d[4] = (tmp[1] * src[1] + tmp[2] * src[2] + tmp[5] * src[3]) - (tmp[0] * src[1] + tmp[3] * src[2] + tmp[4] * src[3]);
  d[5] = (tmp[0] * src[0] + tmp[7] * src[2] + tmp[8] * src[3]) - (tmp[1] * src[0] + tmp[6] * src[2] + tmp[9] * src[3]);
  d[6] = (tmp[3] * src[0] + tmp[6] * src[1] + tmp[11] * src[3]) - (tmp[2] * src[0] + tmp[7] * src[1] + tmp[10] * src[3]);
  d[7] = (tmp[4] * src[0] + tmp[9] * src[1] + tmp[10] * src[2]) - (tmp[5] * src[0] + tmp[8] * src[1] + tmp[11] * src[2]);
  // cofactors of the last two rows, from products of the upper half
  tmp[0] = src[2] * src[7];
  tmp[1] = src[3] * src[6];
  tmp[2] = src[1] * src[7];
  tmp[3] = src[3] * src[5];
  tmp[4] = src[1] * src[6];
  tmp[5] = src[2] * src[5];
  tmp[6] = src[0] * src[7];
  tmp[7] = src[3] * src[4];
  tmp[8] = src[0] * src[6];
  tmp[9] = src[2] * src[4];
  tmp[10] = src[0] * src[5];
  tmp[11] = src[1] * src[4];
  d[8] = (tmp[0] * src[13] + tmp[3] * src[14] + tmp[4] * src[15]) - (tmp[1] * src[13] + tmp[2] * src[14] + tmp[5] * src[15]);
  d[9] = (tmp[1] * src[12] + tmp[6] * src[14] + tmp[9] * src[15]) - (tmp[0] * src[12] + tmp[7] * src[14] + tmp[8] * src[15]);
  d[10] = (tmp[2] * src[12] + tmp[7] * src[13] + tmp[10] * src[15]) - (tmp[3] * src[12] + tmp[6] * src[13] + tmp[11] * src[15]);
  d[11] = (tmp[5] * src[12] + tmp[8] * src[13] + tmp[11] * src[14]) - (tmp[4] * src[12] + tmp[9] * src[13] + tmp[10] * src[14]);
  d[12] = (tmp[2] * src[10] + tmp[5] * src[11] + tmp[1] * src[9]) - (tmp[4] * src[11] + tmp[0] * src[9] + tmp[3] * src[10]);
  d[13] = (tmp[8] * src[11] + tmp[0] * src[8] + tmp[7] * src[10]) - (tmp[6] * src[10] + tmp[9] * src[11] + tmp[1] * src[8]);
  d[14] = (tmp[6] * src[9] + tmp[11] * src[11] + tmp[3] * src[8]) - (tmp[10] * src[11] + tmp[2] * src[8] + tmp[7] * src[9]);
  d[15] = (tmp[10] * src[10] + tmp[4] * src[8] + tmp[9] * src[9]) - (tmp[8] * src[9] + tmp[11] * src[10] + tmp[5] * src[8]);
  const double determinant = src[0] * d[0] + src[1] * d[1] + src[2] * d[2] + src[3] * d[3];
  // No tolerance is applied, because the determinant shrinks with the cube of a uniform scale: a
  // scale of 0.001 gives about 1e-9 and is still inverted.
  if (determinant == 0.0 || !std::isfinite(determinant)) return false;
  const double inverse = 1.0 / determinant;
  // d[4r + c] is the cofactor of element (r, c). The inverse needs it at (c, r), whose
  // column-major index is also 4r + c, so no transposition is left to do. A translation of 5 along
  // x has src[3] = 5 and determinant 1, gives d[12] = -5 and stores -5 at index 12.
  for (int j = 0; j < 16; ++j) dst.elements[j] = narrow(d[j] * inverse);
  return true;
}

void Matrix2d::printOut() const {
  const float* m = elements;
  console::line();
  for (int row = 0; row < 4; ++row) {
    char text[160];
    // snprintf cuts a row at 159 characters, so very large values lose their tail instead of
    // running past text.
    std::snprintf(text, sizeof text, "(%f, %f, %f, %f)", m[row], m[4 + row], m[8 + row], m[12 + row]);
    console::line() << text;
  }
  console::line();
}
