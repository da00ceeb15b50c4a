#pragma once
// A 2-D float vector; every expression is evaluated in double and narrowed
// to float when stored.

class Vector2d {
 public:
  float x;
  float y;

  Vector2d();
  explicit Vector2d(const float* p);
  Vector2d(float x, float y);

  Vector2d operator*(float s) const;
  Vector2d operator+(const Vector2d& b) const;
  Vector2d operator-(const Vector2d& b) const;

  static float dotProduct(const Vector2d& a, const Vector2d& b);
  float size() const;
  // The zero vector has no direction: it is left unchanged and false is
  // returned.
  bool normalize();
  // n is expected to be of unit length.
  static Vector2d reflectInNormal(const Vector2d& v, const Vector2d& n);
  // Counter-clockwise angle from a to b in radians, in [0, 2 pi); 0 when
  // either is the zero vector.
  static float angleBetweenVectors(const Vector2d& a, const Vector2d& b);
  float* glFormat();
};
