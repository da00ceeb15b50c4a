/*
 * Applies the camera to the current OpenGL matrix, treating at as an offset from the eye.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include "view/camera.h"

void Camera::look_at() const {
  gluLookAt(eyeX, eyeY, eyeZ, eyeX + static_cast<double>(atX), eyeY + static_cast<double>(atY),
            eyeZ + static_cast<double>(atZ), 0.0, 1.0, 0.0);
}
