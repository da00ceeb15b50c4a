/*
 * Holds the one camera record: CameraHome sets the view values and SetCameraDimensions the screen
 * size, neither touching the other's fields.
 */
#include "view/stereo_camera.h"

#include <cmath>

CAMERA camera;
const XYZ origin{0.0, 0.0, 0.0};

void CameraHome(int) {
  camera.aperture = 50.0;
  camera.focalLength = 70.0;
  camera.stereoSeparation = 3.5;
  camera.rotationPoint = origin;
  camera.viewPosition = {0.0, 0.0, 40.0};
  camera.viewDirection = {0.0, 0.0, -40.0};
  camera.viewUp = {0.0, 1.0, 0.0};
}

void SetCameraDimensions(int w, int h) {
  camera.screenWidth = w;
  camera.screenHeight = h;
}

void Normalise(XYZ* p) {
  const double length = std::sqrt(p->x * p->x + p->y * p->y + p->z * p->z);
  // Avoids dividing by zero. Otherwise (3, 0, 4), of length 5, becomes (0.6, 0, 0.8).
  if (length == 0.0) {
    *p = {0.0, 0.0, 0.0};
    return;
  }
  p->x /= length;
  p->y /= length;
  p->z /= length;
}
