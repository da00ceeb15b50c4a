#pragma once
// Small geometric and numeric helpers. Quaternions here are float[4] in the
// order x, y, z, w; angles of the degree functions are in degrees.
#include "math/matrix2d.h"
#include "math/vector3d.h"

class CustomMath {
 public:
  // P on the left of the directed line from (x1, y1) to (x2, y2), or on it.
  static bool onLeft(float px, float py, float x1, float y1, float x2, float y2);
  // The axis is not normalised.
  static void createFromAxisAngle(float x, float y, float z, float angle, float* out);
  // Column-major rotation matrix of the quaternion, not normalised; a null
  // out is ignored.
  static void createMatrix(float* out, float x, float y, float z, float w);
  // The Hamilton product q p.
  static void multiplyQuat(const float* p, const float* q, float* out);
  // Rotation turning a onto b; axis is used for opposite vectors.
  static void alignTwoVectors(const Vector3d& a, const Vector3d& b, const Vector3d& axis, Matrix2d& out);

  static float atan2d(const float& y, const float& x);
  static float acosd(const float& value);
  static float asind(const float& value);
  static float atand(const float& value);
  static float cosd(const float& degrees);
  static float sind(const float& degrees);
  static float tand(const float& degrees);

  // A random value of low..high in steps of 10^-digits, from rand(). An
  // empty range (high below low at that step) gives low. Bounds beyond the
  // int range at that step are clamped to it, and NaN bounds count as 0.
  static float randomfloat(const float& low, const float& high, const int& digits);
  // Halves away from zero. Values beyond the int range give its nearest
  // end; NaN gives 0.
  static int roundNearest(const float& value);
};
