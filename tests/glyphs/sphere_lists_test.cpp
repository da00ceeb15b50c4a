/*
 * Checks the display lists that AtomGlyphs::makeList builds and the rule that picks one of them by
 * eye distance. The fixture builds the lists in a GL context before each test, and the tests draw
 * them through feedback capture, which gives back polygon counts and vertex positions to measure.
 * The list names are shared static fields of AtomGlyphs, so a second makeList call inside a test
 * replaces what the fixture set up. Two tests use that: one to read the console output of a build,
 * the other to see what a build without a context leaves behind.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "glyphs/atom_glyphs.h"
#include "platform/console/console.h"
#include "tests/support/console_capture.h"
#include "feedback_capture.h"
#include "gl_context.h"

namespace {

struct SphereListCase {
  const char* name;
  // Points at the static field rather than holding its value, because the table is set up before
  // makeList has run; the list name is read only when a test dereferences it.
  unsigned int* list;
  float radius;
};

// The order matters: the first test compares each entry's polygon count with the entry before it.
const SphereListCase kFinestFirst[] = {
    {"sphereDisplayList", &AtomGlyphs::sphereDisplayList, 6.0f},
    {"L1_sphereDisplayList", &AtomGlyphs::L1_sphereDisplayList, 6.0f},
    {"L2_sphereDisplayList", &AtomGlyphs::L2_sphereDisplayList, 6.0f},
    {"L3_sphereDisplayList", &AtomGlyphs::L3_sphereDisplayList, 6.0f},
    {"L4_sphereDisplayList", &AtomGlyphs::L4_sphereDisplayList, 6.0f},
    {"L5_sphereDisplayList", &AtomGlyphs::L5_sphereDisplayList, 6.0f},
    {"L6_sphereDisplayList", &AtomGlyphs::L6_sphereDisplayList, 6.0f},
};

// Feedback reports positions through the window transform in float.
constexpr float kPositionTolerance = 2e-3f;

class SphereLists : public testgl::GLContextTest {
 protected:
  void SetUp() override {
    testgl::GLContextTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be checked
    // here before any GL work is done.
    if (IsSkipped()) return;
    AtomGlyphs::makeList();
  }

  // Every polygon vertex of the drawing lies on the sphere (centre, radius),
  // and the drawing reaches both poles.
  static void expectSphere(const feedback::Capture& drawn, const Vector3d& centre, float radius,
                           const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test, so a caller's loop goes on to
    // its next level.
    ASSERT_FALSE(drawn.overflowed) << what;
    ASSERT_GT(drawn.polygons, 0) << what;
    // Both extremes start at the centre, so a drawing that misses one half of the sphere leaves
    // that extreme a full radius short and fails below.
    float lowest = centre.y, highest = centre.y;
    for (const Vector3d& v : drawn.vertices) {
      EXPECT_NEAR(v.euclideanDistance(centre), radius, kPositionTolerance) << what;
      lowest = std::min(lowest, v.y);
      highest = std::max(highest, v.y);
    }
    EXPECT_NEAR(lowest, centre.y - radius, kPositionTolerance) << what;
    EXPECT_NEAR(highest, centre.y + radius, kPositionTolerance) << what;
  }
};

TEST_F(SphereLists, EveryListIsBuiltAndDrawsItsSphereWithLessDetailPerLevel) {
  // Zero means there is no finer level to compare with yet, which holds for the first entry.
  int finerPolygons = 0;
  for (const SphereListCase& level : kFinestFirst) {
    ASSERT_TRUE(glIsList(*level.list)) << level.name;
    EXPECT_NE(*level.list, AtomGlyphs::HR_sphereDisplayList) << level.name;
    const feedback::Capture drawn = feedback::capture([&] { glCallList(*level.list); });
    expectSphere(drawn, Vector3d(), level.radius, level.name);
    if (finerPolygons > 0) {
      EXPECT_LT(drawn.polygons, finerPolygons) << level.name;
    }
    finerPolygons = drawn.polygons;
  }
  ASSERT_TRUE(glIsList(AtomGlyphs::HR_sphereDisplayList));
  const feedback::Capture highlight =
      feedback::capture([] { glCallList(AtomGlyphs::HR_sphereDisplayList); });
  expectSphere(highlight, Vector3d(), 1.0f, "HR_sphereDisplayList");
  // After the loop finerPolygons holds the count of the coarsest level, L6, so the highlight
  // sphere must have more than four times that many polygons.
  EXPECT_GT(highlight.polygons, 4 * finerPolygons);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SphereLists, ArrowListsAreBuiltAndCallable) {
  for (unsigned int list : {AtomGlyphs::coneList, AtomGlyphs::discList}) {
    ASSERT_TRUE(glIsList(list));
    // The arrow lists are drawn straight into the framebuffer instead of being captured; the test
    // asks only that they exist and run without a GL error.
    feedback::bindFramebuffer();
    glCallList(list);
    glFinish();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SphereLists, BuildingAnnouncesEachMeshWithItsIndexCount) {
  // Colour is switched off so that the captured text can be compared character by character; the
  // detection is put back before the checks.
  console::setColourEnabled(false);
  testconsole::capture();
  AtomGlyphs::makeList();
  const std::string output = testconsole::captured();
  console::resetColourDetection();

  std::string expected;
  // One count per mesh in build order, each printed before and after its set-up line. The
  // comparison is exact, so a further message, or meshes built in another order, fails the test.
  for (int count : {342, 272, 210, 156, 110, 72, 42, 4422}) {
    const std::string n = std::to_string(count);
    expected += n + "\nsetting up draw elements\n" + n + "\nfinished setting up draw elements\n";
  }
  EXPECT_EQ(output, expected);
}

TEST_F(SphereLists, WithoutACurrentContextNoListIsClaimed) {
  console::setColourEnabled(false);
  testconsole::capture();
  // A GL context is current per thread, so a new thread has none. Joining it first makes its
  // output and its writes to the list names visible here.
  std::thread([] { AtomGlyphs::makeList(); }).join();
  const std::string output = testconsole::captured();
  console::resetColourDetection();

  // The fixture had already built these lists, so zeros here show that the failed build cleared
  // the old names instead of leaving them in place.
  for (const SphereListCase& level : kFinestFirst) EXPECT_EQ(*level.list, 0u) << level.name;
  EXPECT_EQ(AtomGlyphs::HR_sphereDisplayList, 0u);
  EXPECT_EQ(AtomGlyphs::coneList, 0u);
  EXPECT_EQ(AtomGlyphs::sphereListForEyeDistance(0.0), 0u);
  EXPECT_NE(output.find("atom glyph display lists not built"), std::string::npos) << output;
}

TEST_F(SphereLists, EyeDistancePicksOneListPerBandOf200000) {
  struct DistanceCase {
    double squaredDistance;
    unsigned int* list;
  };
  // Values on both sides of a limit show that each band includes its lower bound: 199999.9 still
  // gives the finest list and 200000.0 gives L1. 1199999.9 / 200000 is just under 6 and gives L5,
  // while everything from 1200000 up, even 1e12, stays at L6.
  const DistanceCase cases[] = {
      {0.0, &AtomGlyphs::sphereDisplayList},       {199999.9, &AtomGlyphs::sphereDisplayList},
      {200000.0, &AtomGlyphs::L1_sphereDisplayList}, {399999.9, &AtomGlyphs::L1_sphereDisplayList},
      {400000.0, &AtomGlyphs::L2_sphereDisplayList}, {600000.0, &AtomGlyphs::L3_sphereDisplayList},
      {800000.0, &AtomGlyphs::L4_sphereDisplayList}, {1000000.0, &AtomGlyphs::L5_sphereDisplayList},
      {1199999.9, &AtomGlyphs::L5_sphereDisplayList}, {1200000.0, &AtomGlyphs::L6_sphereDisplayList},
      {1e12, &AtomGlyphs::L6_sphereDisplayList},
  };
  for (const DistanceCase& c : cases)
    EXPECT_EQ(AtomGlyphs::sphereListForEyeDistance(c.squaredDistance), *c.list) << c.squaredDistance;
}

TEST_F(SphereLists, ImmediateSphereLiesWhereAskedInOneStripPerBand) {
  // The centre is off the origin and differs on each axis, so swapped or dropped coordinates would
  // put vertices off the expected sphere.
  const feedback::Capture drawn =
      feedback::capture([] { AtomGlyphs::renderSphere(10.0f, -20.0f, 5.0f, 2.0f, 22); });
  expectSphere(drawn, Vector3d(10.0f, -20.0f, 5.0f), 2.0f, "renderSphere");
  // 11 bands, each a strip of 2 x 23 vertices: 44 triangles.
  EXPECT_EQ(drawn.polygons, 11 * 44);
}

}  // namespace
