/*
 * Draws atoms with OpenGL and reads the GL state back instead of looking at pixels. The fixture
 * builds the glyph lists and clears old errors before each test, so a later glGetError reports
 * only what the test caused. One test checks the lights placed at the nearest atoms, the other
 * that points and a cone draw without an error.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "tests/support/console_capture.h"
#include "gl_context.h"
#include "surface_fixture.h"
#include "glyphs/atom_glyphs.h"

namespace {

using testsurface::Spheres;

class SurfaceRender : public testgl::GLContextTest {
 protected:
  void SetUp() override {
    testgl::GLContextTest::SetUp();
    // A skip in the base SetUp does not end this function, and without a context the GL calls
    // below must not run.
    if (IsSkipped()) return;
    testconsole::capture();
    AtomGlyphs::makeList();
    testconsole::captured();
    testgl::bindFramebuffer(64);
    // glGetError hands back one recorded error per call, so it is read until none is left.
    while (glGetError() != GL_NO_ERROR) {
    }
  }
};

TEST_F(SurfaceRender, OneDarkLightAtEachNearestAtom) {
  Spheres s;
  Atom& centre = s.add({0, 0, 0}, 20);
  s.add({10, 0, 0}, 20);
  s.add({0, 11, 0}, 20);
  s.add({0, 0, 12}, 20, "H");
  s.add({30, 0, 0}, 20);  // farthest: no light
  for (int i = 1; i < 5; ++i) addFriend(centre, i);
  calculateClosestAtoms(centre, s.table);
  ASSERT_EQ(centre.closestAtoms, (std::vector<int>{1, 2, 3}));
  const float untouched[4] = {0.25f, 0.25f, 0.25f, 1.0f};
  for (int i = 0; i < 4; ++i) glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, untouched);

  render(centre, false, false, true, s.table);
  EXPECT_TRUE(centre.rendered);
  const float k = 3.3f * 3.3f;
  // Light 2 belongs to atom 3, a hydrogen, and keeps 0.25 while hydrogens are off. Light 3 has no
  // atom, because the farthest was dropped.
  const struct {
    GLenum light;
    float diffuse;
  } expected[] = {{GL_LIGHT0, -k}, {GL_LIGHT1, -k}, {GL_LIGHT2, 0.25f}, {GL_LIGHT3, 0.25f}};
  for (const auto& e : expected) {
    float diffuse[4];
    glGetLightfv(e.light, GL_DIFFUSE, diffuse);
    EXPECT_NEAR(diffuse[0], e.diffuse, 1e-4) << e.light - GL_LIGHT0;
  }
  float position[4];
  glGetLightfv(GL_LIGHT1, GL_POSITION, position);  // in eye space: the identity modelview keeps it
  EXPECT_EQ(position[1], 11.0f);
  EXPECT_EQ(position[3], 1.0f);

  // with hydrogens the third light is set too, to darklight by renderRES
  renderRES(centre, {1, 0, 0}, true, false, true, s.table);
  float diffuse[4];
  glGetLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
  EXPECT_EQ(diffuse[0], -10.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SurfaceRender, PointsDrawWithoutGLErrors) {
  Spheres s;
  s.add({0, 0, 0}, 20);
  s.add({30, 0, 0}, 20);
  s.add({15, 25, 0}, 20);
  s.linkAll();
  for (Atom* a : s.table) calculateCones(*a, s.table);
  calculateNewIntersections(s[0], s.table);
  renderPoints(s[0]);
  s[0].coneListHead->cone->render();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
