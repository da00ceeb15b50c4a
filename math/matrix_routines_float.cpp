/*
 * Applies and combines rigid-body transforms, reading matrix entries through element, which widens
 * them to double. Each method fills a local result and hands it to store only when complete, so no
 * input is overwritten while still needed.
 */
#include "math/matrix_routines_float.h"

#include <algorithm>

namespace {

float narrow(double value) { return static_cast<float>(value); }

double element(const float* m, int r, int c) { return m[4 * c + r]; }

// Results are gathered here first so that out may be one of the inputs.
template <int N>
void store(const float (&result)[N], float* out) {
  std::copy(result, result + N, out);
}

}  // namespace

void MatrixRoutines<float>::matrixMultiply4x4RigidBody(const float* a, const float* b, float* out) {
  float result[16];
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) {
      const double sum = element(a, r, 0) * element(b, 0, c) + element(a, r, 1) * element(b, 1, c) +
                         element(a, r, 2) * element(b, 2, c);
      // Only the last column takes a's translation, giving R_a t_b + t_a: translations of 1 and 2
      // along x with no rotation combine to 3.
      result[4 * c + r] = narrow(c == 3 ? sum + element(a, r, 3) : sum);
    }
    result[4 * c + 3] = c == 3 ? 1.0f : 0.0f;
  }
  store(result, out);
}

void MatrixRoutines<float>::ToLocal(const float* point, const float* m, float* out) {
  const double tx = m[12], ty = m[13], tz = m[14];
  float result[3];
  for (int c = 0; c < 3; ++c) {
    const double r0 = element(m, 0, c), r1 = element(m, 1, c), r2 = element(m, 2, c);
    // Column c of R dotted with the point, minus the same column dotted with t. With R the
    // identity, t = (1, 0, 0) and point (3, 0, 0), the first component is -1 + 3 = 2.
    result[c] = narrow(-tz * r2 - (ty * r1 + tx * r0) + (point[0] * r0 + r1 * point[1] + point[2] * r2));
  }
  store(result, out);
}

void MatrixRoutines<float>::multiplyPoint(const float* point, const float* m, float* out) {
  float result[3];
  for (int r = 0; r < 3; ++r) {
    result[r] = narrow(element(m, r, 0) * point[0] + element(m, r, 1) * point[1] + element(m, r, 2) * point[2] +
                       element(m, r, 3));
  }
  store(result, out);
}

void MatrixRoutines<float>::MultiplyRotationVector(const float* v, const float* m, float* out) {
  float result[3];
  for (int r = 0; r < 3; ++r) {
    result[r] = narrow(element(m, r, 0) * v[0] + element(m, r, 1) * v[1] + element(m, r, 2) * v[2]);
  }
  store(result, out);
}
