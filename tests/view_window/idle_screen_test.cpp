// The idle screen before a network is ready: the intro video, advancing.
#include <GL/gl.h>

#include <QTest>

#include "glyphs/atom_glyphs.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

// The test needs no model: showModel is not called, so drawFrame renders what the view shows with
// no network set.
TEST_F(ViewTest, TheIdleScreenShowsTheVideoAndItAdvancesWithTime) {
  const std::vector<Pixel> first = drawFrame();
  keepScreenshot("idle_screen.png");
  EXPECT_GT(drawnInCentre(first, 40), 3000);  // of 6400
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // Waiting through qWait keeps Qt's event loop running, where a plain sleep would hold up timers
  // and repaints in this thread.
  QTest::qWait(400);
  const std::vector<Pixel> later = drawFrame();
  int changed = 0;
  for (std::size_t i = 0; i < later.size(); ++i) changed += later[i].brightness() != first[i].brightness() ? 1 : 0;
  EXPECT_GT(changed, 200);
}

// Light from +x: the glyph sphere is bright on its right and dark on its
// left.
TEST_F(ViewTest, AGlyphSphereIsLitOnTheSideOfTheLight) {
  ASSERT_TRUE(view->makeContextCurrent());
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The fourth component of 0 makes this a direction, not a point, so the later translation of the
  // sphere does not change where the light comes from.
  const GLfloat fromRight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, fromRight);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
  glColor3f(0.8f, 0.8f, 0.8f);
  glTranslatef(0.0f, 0.0f, -60.0f);
  glCallList(AtomGlyphs::sphereDisplayList);
  glFinish();
  glReadBuffer(GL_BACK);
  unsigned char left[3], right[3];
  // Pixels per scene unit at distance 60, with 60 * 0.364 = 21.84 units taken as half the view's
  // height: 120 / 21.84 = 5.49, cut to 5. The samples then lie 20 pixels either side of the
  // centre, at x = 140 and x = 180.
  const int pixelsPerUnit = static_cast<int>(kHeight / 2 / (60.0 * 0.364));
  glReadPixels(kWidth / 2 - 4 * pixelsPerUnit, kHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, left);
  glReadPixels(kWidth / 2 + 4 * pixelsPerUnit, kHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, right);
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHTING);
  EXPECT_GT(right[0], 150);
  EXPECT_LT(left[0], 60);
}

}  // namespace
}  // namespace viewtest
