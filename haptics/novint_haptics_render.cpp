#include <GL/gl.h>
#include <GL/glu.h>

#include "glyphs/atom_glyphs.h"
#include "haptics/novint_haptics.h"

// The workspace corner, a unit sphere, and edge, a cylinder of radius 0.5 and
// length 1 along +z.
void NovintHaptics::buildWorkspaceLists() {
  if (workspaceQuadric == nullptr) workspaceQuadric = gluNewQuadric();
  gluQuadricDrawStyle(workspaceQuadric, GLU_FILL);
  edgeList = glGenLists(1);
  cornerList = glGenLists(1);
  glNewList(cornerList, GL_COMPILE);
  AtomGlyphs::renderSphere(0.0f, 0.0f, 0.0f, 1.0f, 22);
  glEndList();
  glNewList(edgeList, GL_COMPILE);
  gluCylinder(workspaceQuadric, 0.5, 0.5, 1.0, 20, 20);
  glEndList();
}

// The display list goes with its context; the quadric is plain memory.
void NovintHaptics::releaseWorkspaceLists() {
  if (workspaceQuadric != nullptr) gluDeleteQuadric(workspaceQuadric);
  workspaceQuadric = nullptr;
}
