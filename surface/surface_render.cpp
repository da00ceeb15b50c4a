// Drawing of cones, surface points, grid cells and springs.
#include <GL/glew.h>

#include "surface/atom_surface.h"
#include "surface/cell.h"
#include "surface/grid.h"
#include "surface/spring_direct.h"
#include "glyphs/atom_glyphs.h"

void Cone::render() const {
  glPushMatrix();
  glTranslatef(closestCirclePoint.x, closestCirclePoint.y, closestCirclePoint.z);
  glColor3f(1.0f, 0.0f, 0.0f);
  glPopMatrix();
}

void IntersectionPoint::render() const {
  glPushMatrix();
  glTranslatef(coord.x, coord.y, coord.z);
  // lastScale starts at 0, so the ball has no size until a scale has been recorded.
  const float size = static_cast<float>(double(lastScale) * layer1Proximity);
  glScalef(size, size, size);
  glCallList(AtomGlyphs::sphereDisplayList);
  glPopMatrix();
  // The normals are drawn after the pop, so they start at coord in the atom's own frame and are
  // not shrunk by the ball's scaling.
  glBegin(GL_LINES);
  for (const Vector3d& n : planeNormals) {
    const Vector3d end = coord + n;
    glColor3f(0.0f, 0.0f, 0.0f);
    glVertex3f(coord.x, coord.y, coord.z);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(end.x, end.y, end.z);
  }
  glEnd();
}

void renderPoints(const Atom& atom) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i) {
    // The colour is set again for each point because rendering a point leaves the current colour
    // red.
    glColor3f(atom.colour.x, atom.colour.y, atom.colour.z);
    atom.intersectionPoints[i]->render();
  }
}

int Cell::renderMyPoints() const {
  // The walk reads each node's atom without a null check, so every node must carry one. The result
  // is 0 in every case.
  for (const Node* node = head; node != nullptr; node = node->next) renderPoints(*node->atom);
  return 0;
}

void Grid::renderTheIntersections() const {
  for (const auto& cell : cells) cell->renderMyPoints();
}

void Grid::showGrid() const {
  glPushMatrix();
  glTranslatef(minCorner.x, minCorner.y, minCorner.z);
  for (int i = 0; i < gridDimension; ++i) glTranslatef(cellWidth[0], 0.0f, 0.0f);
  glPopMatrix();
}

void SpringDirect::render() const {
  glLineWidth(5.0f);
  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  // Both masses must be set before drawing; a default-constructed spring holds null for them.
  glVertex3fv(massA->position->glFormat());
  glVertex3fv(massB->position->glFormat());
  glEnd();
  // Line width is global GL state, so it is put back to 1 for whatever is drawn next.
  glLineWidth(1.0f);
}
