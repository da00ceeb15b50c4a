#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "glyphs/atom_glyphs.h"
#include "math/quaternion.h"
#include "math/vector3d.h"
#include "molecule/super_atom.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr double kQuarterTurn = 1.57079632679489661923;

float narrow(double value) { return static_cast<float>(value); }

// A Vector3d's length narrows the sum of squares to float first: below this
// length (the root of the smallest normal float) that sum loses its
// precision or vanishes, and above float range it overflows. Such a vector
// is first brought near unit size so that its direction survives.
constexpr float kShortestExactLength = 0x1p-63f;

Vector3d unitDirection(Vector3d v) {
  if (v.isZero()) return v;
  const float length = v.size();
  if (length < kShortestExactLength || std::isinf(length)) {
    const double largest = std::max({std::fabs(double(v.x)), std::fabs(double(v.y)), std::fabs(double(v.z))});
    v = Vector3d(narrow(v.x / largest), narrow(v.y / largest), narrow(v.z / largest));
  }
  return Vector3d::normalize(v);
}

Quaternion rotationAbout(const Vector3d& axis, double angle) {
  const double s = std::sin(angle / 2.0);
  return Quaternion(std::cos(angle / 2.0), s * axis.x, s * axis.y, s * axis.z);
}

// The rotation that takes the x axis onto the unit direction u.
Quaternion rotationOntoDirection(const Vector3d& u) {
  const Vector3d xAxis(1.0f, 0.0f, 0.0f);
  Vector3d axis = unitDirection(u * xAxis);
  // Straight against x the cross product vanishes; any axis normal to x gives
  // the half turn.
  if (axis.isZero() && u.x < 0.0f) axis = Vector3d(0.0f, 1.0f, 0.0f);
  // Rounding can leave the cosine a hair past 1, where acos has no value.
  float theta = narrow(std::acos(std::clamp(double(u.x), -1.0, 1.0)));

  // Turning about u x (1, 0, 0) moves x away from u; a quarter turn shows
  // which way round reaches it.
  double quarter[16];
  rotationAbout(axis, kQuarterTurn).CreateMatrix(quarter);
  const Vector3d turnedX(narrow(quarter[0]), narrow(quarter[1]), narrow(quarter[2]));
  if (Vector3d::dotProduct(u, turnedX) < 0.0f) theta = narrow(double(kTwoPi) - theta);
  return rotationAbout(axis, theta);
}

// Out-of-range strengths would make the integer hue undefined.
int arrowHue(float eqForce) {
  const double hue = (1.0 - eqForce) * 240.0;
  if (!(std::fabs(hue) < 1e9)) return 0;
  return static_cast<int>(hue);
}

Vector3d arrowColour(float eqForce) {
  int r = 0, g = 0, b = 0;
  AtomGlyphs::HSVtoRGB(&r, &g, &b, arrowHue(eqForce), 255, 200);
  return Vector3d(narrow(r / 255.0), narrow(g / 255.0), narrow(b / 255.0));
}

}  // namespace

void AtomGlyphs::renderForces(SuperAtom& atom) {
  ForceArrowState arrow;
  arrow.hapticForce = atom.hapticForce;
  arrow.appliedForce = atom.appliedForce;
  arrow.deformedPosition = atom.deformedPosition;
  arrow.eqForce = atom.eqForce;
  arrow.camZoom = atom.camZoom;
  arrow.radius = atom.radius;
  arrow.forceRenderMode = atom.forceRenderMode;
  renderForces(arrow, atom.forceMagnitude, atom.currentArrowColour);
}

void AtomGlyphs::renderForces(const ForceArrowState& atom, float& forceMagnitude, Vector3d& arrowColourOut) {
  if (atom.hapticForce.isZero()) return;
  // u points from the atom against the pull; the head is drawn along -u.
  const Vector3d u = unitDirection(-atom.appliedForce);
  Quaternion rotation = rotationOntoDirection(u);
  forceMagnitude = atom.appliedForce.size();
  const bool pullingOutwards = !atom.forceRenderMode && forceMagnitude > 0.0f;

  glDisable(GL_CULL_FACE);
  arrowColourOut = arrowColour(atom.eqForce);
  glColor3f(arrowColourOut.x, arrowColourOut.y, arrowColourOut.z);

  glPushMatrix();
  // Pulling out, the head's base sits forceMagnitude beyond the surface on
  // the pull side; otherwise the head stands 2 off the surface on the other
  // side and points at the atom.
  const Vector3d base = pullingOutwards
                            ? atom.deformedPosition - u * narrow(double(atom.radius) + forceMagnitude)
                            : atom.deformedPosition + u * narrow(double(atom.radius) + 2.0);
  glTranslatef(base.x, base.y, base.z);
  glMultMatrixd(rotation.getMatrix());

  glPushMatrix();
  glRotatef(pullingOutwards ? 90.0f : -90.0f, 0.0f, 1.0f, 0.0f);
  glScalef(atom.camZoom, atom.camZoom, forceMagnitude);
  glCallList(AtomGlyphs::discList);
  glPopMatrix();

  glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
  glScalef(atom.camZoom, atom.camZoom, narrow(2.0 * atom.camZoom));
  glCallList(AtomGlyphs::coneList);
  glPopMatrix();
  glEnable(GL_CULL_FACE);
}
