#pragma once
// The stereo camera record the view keeps up to date, and the two eye
// views of a quad-buffer stereo pair. Nothing reads the record back; it
// does not take part in drawing a frame.

struct XYZ {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct CAMERA {
  XYZ viewPosition;
  XYZ viewDirection;  // from the position to the point looked at
  XYZ viewUp;
  XYZ rotationPoint;
  double focalLength = 0.0;
  double aperture = 0.0;  // field of view in degrees
  double stereoSeparation = 0.0;
  int screenWidth = 0;
  int screenHeight = 0;
};

extern CAMERA camera;
extern const XYZ origin;

// The home state: position (0, 0, 40) looking along (0, 0, -40) with up
// (0, 1, 0) about the origin, focal length 70, aperture 50, separation 3.5.
// The mode is not used.
void CameraHome(int mode);
void SetCameraDimensions(int w, int h);
// Divides p by its length; a vector of length 0 becomes (0, 0, 0).
void Normalise(XYZ* p);

// GL. The left (GL_BACK_LEFT, eye at x -0.25) and right (GL_BACK_RIGHT, x
// +0.25) views towards (0, 0, 100); the arguments are not used.
void displayStereoLeft(int, int, int, int);
void displayStereoRight(int, int, int, int);
