#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <mutex>

#include "glyphs/atom_glyphs.h"
#include "haptics/frame_matrices.h"
#include "haptics/novint_haptics.h"

// The camera the view saved for this frame.
double modelView[16] = {};
double projection[16] = {};
std::int32_t viewport[4] = {};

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

namespace {

// Walls in the order their flags decide the feedback colours, as indices
// into wallFlags, with the axis and side (0 minimum, 1 maximum) they bound.
struct Wall {
  int flag;
  int axis;
  int side;
};
constexpr Wall kWallPrecedence[] = {{2, 0, 0}, {3, 0, 1}, {0, 2, 0}, {1, 2, 1}, {4, 1, 1}, {5, 1, 0}};
constexpr int kYMinFlag = 5;

// A box element by the sides of its start corner (bit a set: maximum on
// axis a) and the axis it runs along (-1 for a corner).
struct Element {
  int sides;
  int along;
};

constexpr Element kEdges[12] = {{0, 2}, {0, 1}, {4, 1}, {2, 2}, {0, 0}, {4, 0},
                                {6, 0}, {2, 0}, {1, 1}, {1, 2}, {3, 2}, {5, 1}};
// Edges 9, 11 and 12: black, not red, when the y-min wall decides.
constexpr bool kBlackWithYMin[12] = {false, false, false, false, false, false,
                                     false, false, true,  false, true,  true};

struct Colour {
  float r, g, b;
};

Colour elementColour(const Element& element, const Wall* wall, bool blackWithYMin, Colour base) {
  if (wall == nullptr) return base;
  const bool inWall = element.along != wall->axis && ((element.sides >> wall->axis) & 1) == wall->side;
  if (inWall) return {0.0f, 1.0f, 0.0f};
  if (blackWithYMin && wall->flag == kYMinFlag) return {0.0f, 0.0f, 0.0f};
  return {1.0f, 0.0f, 0.0f};
}

}  // namespace

void NovintHaptics::renderElasticNetworkGraphics() {
  Vector3d tool, cursor;
  float zoom = 0.0f;
  {
    MutexLock lock(tickMutex);
    tool = posWorld;
    cursor = cursorWorld;
    zoom = cameraZoom;
  }
  double window[3] = {0.0, 0.0, 0.0};
  gluProject(tool.x, tool.y, tool.z, modelView, projection, viewport, &window[0], &window[1], &window[2]);
  {
    MutexLock lock(tickMutex);
    std::copy_n(window, 3, screenPos);
  }
  // One servo tick per frame; with the loop stopped the layer runs the
  // callback here, and without an open device it returns at once.
  synchFromServo();

  glColor3f(0.0f, 0.0f, 1.0f);
  const GLfloat atCursor[4] = {cursor.x, cursor.y, cursor.z, 1.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, atCursor);
  glLightfv(GL_LIGHT2, GL_POSITION, atCursor);
  glPushMatrix();
  glTranslatef(cursor.x, cursor.y, cursor.z);
  glScalef(zoom, zoom, zoom);
  glCallList(AtomGlyphs::sphereDisplayList);
  glPopMatrix();
}

void NovintHaptics::renderWorkspace(bool show) {
  if (!show) return;
  float corner[2][3];
  bool flags[6];
  bool entered = false;
  {
    MutexLock lock(tickMutex);
    for (int a = 0; a < 3; ++a) {
      corner[0][a] = static_cast<float>(box[a]);
      corner[1][a] = static_cast<float>(box[a + 3]);
    }
    std::copy_n(wallFlags, 6, flags);
    entered = firstEntry;
  }
  const Colour base = entered ? Colour{0.5f, 0.5f, 0.5f} : Colour{1.0f, 1.0f, 0.0f};
  const Wall* deciding = nullptr;
  for (const Wall& wall : kWallPrecedence)
    if (flags[wall.flag]) {
      deciding = &wall;
      break;
    }
  auto at = [&](int sides, int axis) { return corner[(sides >> axis) & 1][axis]; };

  for (int sides = 0; sides < 8; ++sides) {
    const Colour c = elementColour({sides, -1}, deciding, false, base);
    glPushMatrix();
    glColor3f(c.r, c.g, c.b);
    glTranslatef(at(sides, 0), at(sides, 1), at(sides, 2));
    glCallList(cornerList);
    glPopMatrix();
  }
  for (int e = 0; e < 12; ++e) {
    const Element& edge = kEdges[e];
    const Colour c = elementColour(edge, deciding, kBlackWithYMin[e], base);
    glPushMatrix();
    glColor3f(c.r, c.g, c.b);
    glTranslatef(at(edge.sides, 0), at(edge.sides, 1), at(edge.sides, 2));
    glPushMatrix();
    if (edge.along == 0) glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    if (edge.along == 1) glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glScalef(1.0f, 1.0f, corner[1][edge.along] - corner[0][edge.along]);
    glCallList(edgeList);
    glPopMatrix();
    glPopMatrix();
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
}

void NovintHaptics::renderHAPTICS() {
  Vector3d tool, contact;
  {
    MutexLock lock(tickMutex);
    tool = posWorld;
    contact = scp;
  }
  const struct {
    Vector3d at;
    Colour colour;
  } marks[] = {{tool, {1.0f, 1.0f, 0.0f}}, {contact, {1.0f, 0.0f, 1.0f}}};
  for (const auto& mark : marks) {
    glPushMatrix();
    glColor3f(mark.colour.r, mark.colour.g, mark.colour.b);
    glTranslatef(mark.at.x, mark.at.y, mark.at.z);
    glScalef(0.1f, 0.1f, 0.1f);
    glCallList(AtomGlyphs::sphereDisplayList);
    glPopMatrix();
  }
}
