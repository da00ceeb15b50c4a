#pragma once
// Mouse arcball and the small float matrix records that carry its rotation.
//
// Every value is stored as a float; each expression is evaluated in double
// precision and narrowed once when its result is stored. Matrices are
// column-major as OpenGL takes them: element (r, c) of a 3 x 3 matrix is at
// index 3c + r, of a 4 x 4 matrix at index 4c + r (translation at 12, 13, 14).
// These are plain values: whoever shares one between threads guards it.

// A window point in pixels, origin top-left, y growing downward.
struct Tuple2f_t {
  float x;
  float y;
};

// A point on the arcball's unit sphere.
struct Tuple3f_t {
  float x;
  float y;
  float z;
};

// A rotation quaternion, vector part first.
struct Tuple4f_t {
  float x;
  float y;
  float z;
  float w;
};

struct Matrix3f_t {
  float M[9];

  float& operator()(int r, int c) { return M[3 * c + r]; }
  float operator()(int r, int c) const { return M[3 * c + r]; }
  static constexpr Matrix3f_t identity() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }
};

struct Matrix4f_t {
  float M[16];

  float& operator()(int r, int c) { return M[4 * c + r]; }
  float operator()(int r, int c) const { return M[4 * c + r]; }
  static constexpr Matrix4f_t identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
};

// Session files dump these records as raw floats.
static_assert(sizeof(Matrix3f_t) == 9 * sizeof(float));
static_assert(sizeof(Matrix4f_t) == 16 * sizeof(float));

class ArcBall_t {
 public:
  Tuple3f_t startVector;
  Tuple3f_t endVector;
  float adjustWidth;   // scales a window x into [0, 2]
  float adjustHeight;  // scales a window y into [0, 2]

  ArcBall_t(float width, float height);

  void setBounds(float width, float height);
  void _mapToSphere(Tuple2f_t point, Tuple3f_t& out) const;
  void click(Tuple2f_t point);
  // Always moves endVector; writes the rotation from startVector to endVector
  // into rotation when one is given.
  void drag(Tuple2f_t point, Tuple4f_t* rotation);
};

float Vector3fDot(const Tuple3f_t& a, const Tuple3f_t& b);
float Vector3fLengthSquared(const Tuple3f_t& v);
float Vector3fLength(const Tuple3f_t& v);
// out may be a or b.
void Vector3fCross(Tuple3f_t& out, const Tuple3f_t& a, const Tuple3f_t& b);

// The zero quaternion gives the identity; any other is used as if normalised.
void Matrix3fSetRotationFromQuat4f(Matrix3f_t& out, const Tuple4f_t& q);
// a = a x b; b may be a.
void Matrix3fMulMatrix3f(Matrix3f_t& a, const Matrix3f_t& b);
// Returns the root mean square column length of m's rotation part. The
// rotation outputs, when given, receive that part with unit columns (a zero
// column stays zero); rotation4 may be m itself and keeps its translation
// and last row.
float Matrix4fSVD(const Matrix4f_t& m, Matrix3f_t* rotation3, Matrix4f_t* rotation4);
// The next three touch only the rotation part.
void Matrix4fSetRotationScaleFromMatrix4f(Matrix4f_t& out, const Matrix4f_t& m);
void Matrix4fSetRotationScaleFromMatrix3f(Matrix4f_t& out, const Matrix3f_t& m);
void Matrix4fMulRotationScale(Matrix4f_t& m, float s);
// Replaces out's rotation while keeping its scale, translation and last row.
void Matrix4fSetRotationFromMatrix3f(Matrix4f_t& out, const Matrix3f_t& rotation);
