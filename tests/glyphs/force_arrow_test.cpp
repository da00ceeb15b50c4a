#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "feedback_capture.h"
#include "gl_context.h"
#include "glyphs/atom_glyphs.h"
#include "molecule/atom.h"

namespace {

constexpr float kTolerance = 2e-3f;
constexpr float kHeadRadius = 2.5f;

// The arrow is drawn through coneList and discList. GL feedback cannot replay
// the GLU disc of the real head, so the tests give both lists plain
// stand-ins of the same extent: a four-sided pyramid of base radius 2.5 up to
// z = 2 and a square tube of radius 0.8 from z = 0 to 1.
unsigned int compileStandIn(float radius, float baseZ, float topZ, bool pointed) {
  const unsigned int list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  const float rim[5][2] = {{radius, 0}, {0, radius}, {-radius, 0}, {0, -radius}, {radius, 0}};
  for (int k = 0; k < 4; ++k) {
    glVertex3f(rim[k][0], rim[k][1], baseZ);
    glVertex3f(rim[k + 1][0], rim[k + 1][1], baseZ);
    if (pointed) {
      glVertex3f(0.0f, 0.0f, topZ);
    } else {
      glVertex3f(rim[k][0], rim[k][1], topZ);
    }
  }
  glEnd();
  glEndList();
  return list;
}

// Worked out in double, where no test force underflows.
Vector3d directionOf(const Vector3d& f) {
  const double length = std::sqrt(double(f.x) * f.x + double(f.y) * f.y + double(f.z) * f.z);
  return Vector3d(float(f.x / length), float(f.y / length), float(f.z / length));
}

class ForceArrow : public testgl::GLContextTest {
 protected:
  void SetUp() override {
    testgl::GLContextTest::SetUp();
    if (IsSkipped()) return;
    AtomGlyphs::makeList();
    realCone = AtomGlyphs::coneList;
    realDisc = AtomGlyphs::discList;
    AtomGlyphs::coneList = compileStandIn(kHeadRadius, 0.0f, 2.0f, true);
    AtomGlyphs::discList = compileStandIn(0.8f, 0.0f, 1.0f, false);

    atom = std::make_unique<Atom>(Vector3d(), Vector3d(0.5f, 0.5f, 0.5f), "C Alpha", 6.0f, 0, masses,
                                  "C", "1", "ALA", "A");
    atom->deformedPosition = Vector3d(10.0f, -5.0f, 3.0f);
    atom->hapticForce = Vector3d(1.0f, 0.0f, 0.0f);
    atom->eqForce = 1.0f;
  }

  void TearDown() override {
    if (IsSkipped()) return;
    glDeleteLists(AtomGlyphs::coneList, 1);
    glDeleteLists(AtomGlyphs::discList, 1);
    AtomGlyphs::coneList = realCone;
    AtomGlyphs::discList = realDisc;
  }

  feedback::Capture draw() {
    return feedback::capture([this] { AtomGlyphs::renderForces(*atom); });
  }

  // The arrow runs along direction d (unit) from tBase to tTip measured from
  // the atom's centre and stays within the head's radius of that line; its
  // farthest point is the head's tip on the line: the head points along d.
  void expectArrow(const feedback::Capture& drawn, const Vector3d& d, float tBase, float tTip,
                   const std::string& what) {
    ASSERT_FALSE(drawn.overflowed) << what;
    ASSERT_GT(drawn.polygons, 0) << what;
    const float zoom = atom->camZoom;
    float nearest = 1e30f, farthest = -1e30f;
    float offAxisAtTip = 0.0f;
    for (const Vector3d& v : drawn.vertices) {
      const Vector3d r = v - atom->deformedPosition;
      const float t = Vector3d::dotProduct(r, d);
      const float offAxis = (r - d * t).size();
      nearest = std::min(nearest, t);
      EXPECT_LE(offAxis, kHeadRadius * zoom + kTolerance) << what;
      if (t > farthest) farthest = t, offAxisAtTip = offAxis;
    }
    EXPECT_NEAR(nearest, tBase, kTolerance) << what;
    EXPECT_NEAR(farthest, tTip, kTolerance) << what;
    EXPECT_NEAR(offAxisAtTip, 0.0f, kTolerance) << what;
  }

  std::vector<Mass*> masses;
  std::unique_ptr<Atom> atom;
  unsigned int realCone = 0, realDisc = 0;
};

TEST_F(ForceArrow, PullingArrowRunsFromTheSurfaceOutAlongTheForce) {
  struct PullCase {
    const char* what;
    Vector3d force;
    float zoom;
  };
  const PullCase cases[] = {
      {"along +x, the rotation axis vanishes", {20.0f, 0.0f, 0.0f}, 1.0f},
      {"along -x, no turn at all", {-20.0f, 0.0f, 0.0f}, 1.0f},
      {"along +y", {0.0f, 20.0f, 0.0f}, 1.0f},
      {"along -z, zoomed", {0.0f, 0.0f, -20.0f}, 1.5f},
      {"oblique", {6.0f, -8.0f, 24.0f}, 1.0f},
      {"+x with a sideways part too small to square", {20.0f, 1e-30f, 0.0f}, 1.0f},
      // squared it is a subnormal float, whose root is 8% off
      {"barely measurable, along -y", {0.0f, -7e-23f, 0.0f}, 1.0f},
      {"a hair off -x", {-20.0f, 1e-6f, -1e-6f}, 1.0f},
  };
  for (const PullCase& c : cases) {
    atom->appliedForce = c.force;
    atom->camZoom = c.zoom;
    const feedback::Capture drawn = draw();
    const float magnitude = c.force.size();
    EXPECT_FLOAT_EQ(atom->forceMagnitude, magnitude) << c.what;
    // The shaft ends at the surface; the head, 4 x zoom long, starts
    // forceMagnitude beyond it.
    expectArrow(drawn, directionOf(c.force), atom->radius,
                atom->radius + magnitude + 4.0f * c.zoom, c.what);
  }
}

TEST_F(ForceArrow, ForceTooSmallToMeasureStillPointsItsHeadAlongTheForce) {
  // |f| squared underflows float: the magnitude reads 0, and the head stands
  // 2 off the surface on the far side, pointing at the atom along f.
  atom->appliedForce = Vector3d(0.0f, 3e-30f, 4e-30f);
  const feedback::Capture drawn = draw();
  EXPECT_EQ(atom->forceMagnitude, 0.0f);
  const float standOff = atom->radius + 2.0f;
  expectArrow(drawn, Vector3d(0.0f, 0.6f, 0.8f), -standOff, -standOff + 4.0f, "tiny force");
}

TEST_F(ForceArrow, NoDeviceForceDrawsNothing) {
  atom->hapticForce = Vector3d();
  atom->appliedForce = Vector3d(20.0f, 0.0f, 0.0f);
  atom->forceMagnitude = 7.0f;
  glDisable(GL_CULL_FACE);
  EXPECT_EQ(draw().polygons, 0);
  EXPECT_EQ(atom->forceMagnitude, 7.0f);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(ForceArrow, StrengthColoursTheArrowFromBlueToRedAndCullingEndsOn) {
  struct ColourCase {
    float eqForce;
    Vector3d colour;
  };
  const float v = 200.0f / 255.0f;
  const ColourCase cases[] = {
      {1.0f, {v, 0.0f, 0.0f}}, {0.75f, {v, v, 0.0f}}, {0.5f, {0.0f, v, 0.0f}},
      {0.25f, {0.0f, v, v}},   {0.0f, {0.0f, 0.0f, v}},
  };
  atom->appliedForce = Vector3d(0.0f, 20.0f, 0.0f);
  for (const ColourCase& c : cases) {
    atom->eqForce = c.eqForce;
    glDisable(GL_CULL_FACE);
    draw();
    EXPECT_EQ(atom->currentArrowColour, c.colour) << c.eqForce;
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(Vector3d(current), c.colour) << c.eqForce;
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  }
}

}  // namespace
