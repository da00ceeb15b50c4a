#pragma once
// An orientation as four doubles with a cached column-major 4 x 4 rotation
// matrix that can go straight to the GL matrix stack. Parts are stored
// w, z, y, x but always passed in the order w, x, y, z.

class Quaternion {
 public:
  double w;
  double z;
  double y;
  double x;
  // Identity after construction; rebuilt only by getMatrix.
  double rotationMatrix[16];

  // w = 1, x = 1, y = z = 0: not a unit quaternion. Callers set all four
  // parts before asking for the matrix.
  Quaternion();
  Quaternion(double w, double x, double y, double z);
  Quaternion(const Quaternion& other);
  Quaternion& operator=(const Quaternion& other);
  virtual ~Quaternion();

  // The axis is taken as given, not normalised.
  void CreateFromAxisAngle(double ax, double ay, double az, double degrees);
  void CreateFromMatrix(const double* m);
  // Writes the matrix getMatrix would build; out may be null.
  void CreateMatrix(double* out) const;
  double* getMatrix();

  Quaternion operator*(Quaternion b) const;
  Quaternion operator+(Quaternion b) const;
  Quaternion operator-(Quaternion b) const;
  // No shortest-path sign flip and no renormalisation.
  Quaternion slerp(Quaternion b, double t) const;

 private:
  void setIdentityMatrix();
};
