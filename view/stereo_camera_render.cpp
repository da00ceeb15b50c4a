/*
 * Selects one back buffer and replaces the modelview matrix with that eye's view; both stay in
 * force for whatever is drawn next.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include "view/stereo_camera.h"

namespace {

constexpr double kEyeOffset = 0.25;

void eyeView(GLenum buffer, double eyeX) {
  glDrawBuffer(buffer);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eyeX, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 1.0, 0.0);
}

}  // namespace

void displayStereoLeft(int, int, int, int) { eyeView(GL_BACK_LEFT, -kEyeOffset); }
void displayStereoRight(int, int, int, int) { eyeView(GL_BACK_RIGHT, kEyeOffset); }
