#pragma once
// A 4-D float vector; every expression is evaluated in double and narrowed
// to float when stored.

class Vector4d {
 public:
  float x;
  float y;
  float z;
  float w;

  Vector4d();  // (0, 0, 0, 1)
  Vector4d(float x, float y, float z, float w);

  Vector4d operator*(float s) const;
  Vector4d operator+(const Vector4d& b) const;
  Vector4d operator-(const Vector4d& b) const;
  Vector4d operator-() const;
  bool operator!=(const Vector4d& b) const;
  // Indices past 3 read as 0.
  float operator[](unsigned i) const;

  // Strict: a difference equal to tolerance is not equal.
  static bool isEqual(const Vector4d& a, const Vector4d& b, float tolerance);
  float size() const;
  // A zero vector stays unchanged.
  void normalize();
  static float dotProduct(const Vector4d& a, const Vector4d& b);
};
