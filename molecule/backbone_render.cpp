#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "math/quaternion.h"
#include "molecule/backbone.h"
#include "molecule/scene_units.h"

namespace {

const Vector3d kChainPalette[] = {
    {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f},
    {0.3f, 1.0f, 0.0f}, {0.8f, 0.0f, 1.0f}, {0.0f, 0.5f, 1.0f},
    {0.5f, 0.0f, 1.0f}, {0.8f, 0.3f, 0.0f}, {0.6f, 0.7f, 1.0f},
};
constexpr std::size_t kPaletteSize = sizeof(kChainPalette) / sizeof(kChainPalette[0]);

std::shared_ptr<GLUquadric> newFilledQuadric() {
  std::shared_ptr<GLUquadric> quadric(gluNewQuadric(), gluDeleteQuadric);
  gluQuadricDrawStyle(quadric.get(), GLU_FILL);
  return quadric;
}

Quaternion rotationAbout(const Vector3d& axis, double angle) {
  const double s = std::sin(angle / 2.0);
  return Quaternion(std::cos(angle / 2.0), s * axis.x, s * axis.y, s * axis.z);
}

// Multiplies the GL matrix by the rotation that turns the x axis onto the unit
// direction d.
void rotateXAxisOnto(const Vector3d& d) {
  const Vector3d xAxis(1.0f, 0.0f, 0.0f);
  Vector3d axis = Vector3d::normalize(d * xAxis);
  // Straight against x the cross product vanishes; any axis normal to x
  // gives the half turn.
  if (axis.isZero() && d.x < 0.0f) axis = Vector3d(0.0f, 1.0f, 0.0f);
  // Rounding can push the cosine just past 1.
  double angle = std::acos(std::clamp(double(Vector3d::dotProduct(d, xAxis)), -1.0, 1.0));

  // The rotation about d x (1, 0, 0) turns x away from d; take the other way
  // round when a quarter turn shows it does.
  double quarter[16];
  rotationAbout(axis, std::numbers::pi / 2.0).CreateMatrix(quarter);
  const Vector3d turnedX(static_cast<float>(quarter[0]), static_cast<float>(quarter[1]),
                         static_cast<float>(quarter[2]));
  if (Vector3d::dotProduct(turnedX, d) < 0.0f) angle = 2.0 * std::numbers::pi - angle;

  Quaternion rotation = rotationAbout(axis, angle);
  glMultMatrixd(rotation.getMatrix());
}

}  // namespace

void Backbone::init() {
  cylinderList = glGenLists(1);
  glNewList(cylinderList, GL_COMPILE);
  cylinderQuadric = newFilledQuadric();
  gluCylinder(cylinderQuadric.get(), 2.0, 2.0, 1.0, 20, 20);
  glEndList();

  sphereList = glGenLists(1);
  glNewList(sphereList, GL_COMPILE);
  sphereQuadric = newFilledQuadric();
  gluSphere(sphereQuadric.get(), 2.2, 20, 20);
  glEndList();
}

void Backbone::drawLine(Vector3d a, Vector3d b) {
  glBegin(GL_LINES);
  glVertex3f(a.x, a.y, a.z);
  glVertex3f(b.x, b.y, b.z);
  glEnd();
}

void Backbone::render(const std::map<std::string, Vector3d>& /*colours*/, bool colourByChain) {
  if (nodes.empty()) return;
  std::size_t colour = 0;
  std::string currentChain = nodes.front().chainID;

  glDisable(GL_CULL_FACE);
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const BackboneData& node = nodes[i];
    if (!(node.distance > 3.0f && node.distance < 4.0f)) continue;
    if (node.chainID != currentChain) {
      // Past the ninth chain the palette starts again.
      colour = (colour + 1) % kPaletteSize;
      currentChain = node.chainID;
    }
    if (colourByChain)
      glColor3f(kChainPalette[colour].x, kChainPalette[colour].y, kChainPalette[colour].z);
    else
      glColor3f(0.5f, 0.5f, 0.5f);

    glPushMatrix();
    glTranslatef(node.position.x, node.position.y, node.position.z);
    glCallList(sphereList);
    rotateXAxisOnto(Vector3d::normalize(nodes[i + 1].position - node.position));
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f, 1.0f, static_cast<float>(node.distance * kSceneUnitsPerAngstrom));
    glCallList(cylinderList);
    glPopMatrix();
  }
  glEnable(GL_CULL_FACE);
}
