/*
 * Immediate-mode OpenGL calls that read the borrowed position; drawVertex() has its effect only
 * between glBegin and glEnd.
 */
#include <GL/gl.h>

#include "molecule/mass.h"

void Mass::drawMass2() {
  const GLfloat red[4] = {1.0f, 0.1f, 0.1f, 1.0f};
  glMaterialfv(GL_FRONT, GL_DIFFUSE, red);
  drawMass();
}

void Mass::drawMass() {
  glPushMatrix();
  glTranslatef(position->x, position->y, position->z);
  glPopMatrix();
}

void Mass::drawVertex() { glVertex3f(position->x, position->y, position->z); }
