// The model frame drawn from vertex buffers against the same frame drawn
// from display lists and immediate-mode lines: the same silhouette and the
// same colours, within what separates an exact sphere from an 18-segment
// one and a slice of tube lit per pixel.
#include <GL/gl.h>

#include <QTest>
#include <cmath>
#include <cstdlib>

#include "molecule/atom.h"

#include "view_fixture.h"

namespace viewtest {
namespace {

// A clear colour no lit node takes, so that a node lit to white still
// counts as drawn.
constexpr Pixel kBackground = {13, 77, 31};
bool background(const Pixel& p) { return p.r == kBackground.r && p.g == kBackground.g && p.b == kBackground.b; }

struct Difference {
  int drawn = 0;       // pixels either frame draws
  int outline = 0;     // pixels one frame draws and the other does not
  double colour = 0;   // mean absolute channel difference where both draw
};

Difference compare(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  Difference d;
  int both = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (background(a[i]) && background(b[i])) continue;
    ++d.drawn;
    if (background(a[i]) != background(b[i])) {
      ++d.outline;
      continue;
    }
    ++both;
    d.colour += (std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b)) / 3.0;
  }
  if (both > 0) d.colour /= both;
  return d;
}

struct Scene {
  const char* name;
  bool springs;
  bool rainbow;
};

class BufferedFrame : public ShownModelTest, public testing::WithParamInterface<Scene> {
 protected:
  void SetUp() override {
    ShownModelTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f);
  }
};

TEST_P(BufferedFrame, LooksAsTheDisplayListFrameDoes) {
  ASSERT_TRUE(view->shaderYESNO);
  const Scene scene = GetParam();
  if (scene.rainbow) model->generateColourListOverSeq();
  view->renderSprings(scene.springs);
  const std::string name = std::string("buffered_frame_") + scene.name;

  view->drawFromBuffers = false;
  const std::vector<Pixel> lists = drawFrame();
  keepScreenshot(name + "_lists.png");
  view->drawFromBuffers = true;
  const std::vector<Pixel> buffers = drawFrame();
  keepScreenshot(name + "_buffers.png");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const Difference d = compare(lists, buffers);
  ASSERT_GT(d.drawn, 2000);
  // An 18-segment sphere's rim lies inside the true sphere by up to 1.5 %
  // of its radius: about 1 % of the drawn pixels differ in outline (a
  // sphere one sixth too small: 3 to 13 %). The tubes are lit per vertex
  // rather than per pixel: the colours differ by 2 to 5 levels on average
  // (unlit tubes: 8 to 22).
  EXPECT_LT(d.outline, d.drawn / 50) << d.outline << " of " << d.drawn << " pixels drawn by one frame only";
  EXPECT_LT(d.colour, 7.0) << "mean channel difference";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BufferedFrame,
                         testing::Values(Scene{"grey", false, false}, Scene{"springs", true, false},
                                         Scene{"rainbow", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame that cannot use the impostor program draws its spheres from the
// display lists: the very frame drawn without buffers.
TEST_F(BufferedFrame, WithoutTheImpostorProgramTheSphereListsDrawTheNodes) {
  const std::vector<Pixel> buffered = drawFrame();
  view->drawFromBuffers = false;
  const std::vector<Pixel> lists = drawFrame();
  view->drawFromBuffers = true;
  ASSERT_GT(compare(buffered, lists).outline, 0);
  view->makeContextCurrent();
  view->impostorPrograms.load("no/such.vert", "no/such.frag");
  const Difference d = compare(lists, drawFrame());
  EXPECT_EQ(d.outline, 0);
  EXPECT_EQ(d.colour, 0.0);
}

}  // namespace
}  // namespace viewtest
