// Model frames of 1UBI in the view's own window: where the trace lands, how
// it is lit on the GLSL and the fixed-function paths, springs, stereo.
#include <GL/gl.h>

#include <QTest>
#include <cmath>

#include "molecule/atom.h"

#include "view_fixture.h"

namespace viewtest {
namespace {

struct Colour {
  double r = 0, g = 0, b = 0;
  int count = 0;
};

// Mean colour of the frame's drawn pixels.
Colour meanDrawn(const std::vector<Pixel>& frame) {
  Colour mean;
  for (const Pixel& p : frame) {
    if (p.white()) continue;
    mean.r += p.r, mean.g += p.g, mean.b += p.b;
    ++mean.count;
  }
  if (mean.count > 0) mean.r /= mean.count, mean.g /= mean.count, mean.b /= mean.count;
  return mean;
}

using ModelFrameTest = ShownModelTest;

TEST_F(ModelFrameTest, TheTraceOf1UBILiesWhereTheCameraLooksAndIsLitGrey) {
  ASSERT_TRUE(view->shaderYESNO);
  const std::vector<Pixel> frame = drawFrame();
  keepScreenshot("model_frame_1UBI.png");
  EXPECT_GT(drawnInCentre(frame, 40), 100);  // of 6400; 0 with nothing drawn
  const Colour mean = meanDrawn(frame);
  EXPECT_LT(mean.count, kWidth * kHeight * 3 / 4) << "the molecule, not the whole view";
  EXPECT_GT(mean.r, 60.0);
  EXPECT_NEAR(mean.r, mean.g, 30.0);
  EXPECT_NEAR(mean.g, mean.b, 30.0);
}

// The Phong program lights only with the lights the frame switched on: the
// nodes are grey spheres, dark at their rims, with a white highlight, not
// washed out white and blue by every light the frame gave a colour.
TEST_F(ModelFrameTest, TheGlslFrameShadesTheNodesGreyWithAHighlight) {
  ASSERT_TRUE(view->phong_shader && view->phong_shader->linked);
  view->shaderYESNO = false;
  const Colour fixed = meanDrawn(drawFrame());
  view->shaderYESNO = true;
  const std::vector<Pixel> frame = drawFrame();
  keepScreenshot("model_frame_1UBI_shading.png");
  const Colour mean = meanDrawn(frame);
  int highlights = 0, shaded = 0;
  for (const Pixel& p : frame) {
    if (p.white()) continue;
    highlights += p.brightness() > 235 ? 1 : 0;
    shaded += p.brightness() < 140 ? 1 : 0;
  }
  // Washed out, the lit faces would vanish into the white background.
  EXPECT_GT(mean.count, fixed.count * 3 / 4) << "not washed out";
  EXPECT_LT((mean.r + mean.g + mean.b) / 3.0, 200.0) << "not washed out";
  EXPECT_NEAR(mean.b, mean.r, 8.0) << "not blue";
  EXPECT_GT(highlights, 50) << "specular highlights";
  EXPECT_GT(shaded, mean.count / 6) << "diffuse shading";
}

// Texturing is on only around the video quad: after an idle frame the
// model frame's fixed-function drawing (the whole frame without GLSL, the
// highlights with it) keeps its own colours.
struct LightingPath {
  const char* name;
  bool glsl;
};

class LightingPaths : public ModelFrameTest, public testing::WithParamInterface<LightingPath> {};

TEST_P(LightingPaths, AfterTheIdleVideoTheModelKeepsItsOwnColours) {
  view->shaderYESNO = GetParam().glsl;
  model->simulationEnabled = false;
  drawFrame();
  model->simulationEnabled = true;
  for (Atom* node : model->nodes) node->residueColour = Vector3d(0.0f, 0.0f, 1.0f);
  Atom* central = model->nodes[0];
  for (Atom* node : model->nodes)
    if (node->localPosition.size() < central->localPosition.size()) central = node;
  {
    auto hold = model->lockForces();
    model->contactList.push_back(central);
  }
  central->currentArrowColour = Vector3d(1.0f, 0.0f, 0.0f);
  const std::vector<Pixel> frame = drawFrame();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  const Colour mean = meanDrawn(frame);
  EXPECT_GT(mean.b, mean.g + 40.0) << "nodes blue, segments grey";
  // The red highlight of the selected node is there.
  int reddish = 0;
  for (const Pixel& p : frame) reddish += p.r > p.g + 60 && p.r > 80 ? 1 : 0;
  EXPECT_GT(reddish, 20);
}

INSTANTIATE_TEST_SUITE_P(Paths, LightingPaths, testing::Values(LightingPath{"Glsl", true}, LightingPath{"Fixed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Missing shader files leave the Phong program unlinked: the frame is lit
// as without GLSL, not drawn almost black.
TEST_F(ModelFrameTest, AnUnlinkedPhongProgramStillLightsTheMolecule) {
  view->makeContextCurrent();
  view->phong_shader = view->phong_shader_handler.loadFromFile("no/such.vert", "", "no/such.frag");
  ASSERT_FALSE(view->phong_shader->linked);
  const Colour mean = meanDrawn(drawFrame());
  EXPECT_GT(mean.count, 1000);
  EXPECT_GT((mean.r + mean.g + mean.b) / 3.0, 90.0);
}

TEST_F(ModelFrameTest, SpringsOnAndOffChangeThePicture) {
  const std::vector<Pixel> without = drawFrame();
  view->renderSprings(true);
  const std::vector<Pixel> with = drawFrame();
  int changed = 0;
  for (std::size_t i = 0; i < with.size(); ++i) changed += with[i].brightness() != without[i].brightness() ? 1 : 0;
  EXPECT_GT(changed, 500);
  view->renderSprings(false);
  const std::vector<Pixel> again = drawFrame();
  changed = 0;
  for (std::size_t i = 0; i < again.size(); ++i) changed += again[i].brightness() != without[i].brightness() ? 1 : 0;
  EXPECT_EQ(changed, 0);
}

// The linked line program draws the springs in their bare colour; one that
// did not link leaves them to the fixed-function light, which shades them.
TEST_F(ModelFrameTest, AnUnlinkedLineProgramStillLightsTheSprings) {
  ASSERT_TRUE(view->lineShader && view->lineShader->linked);
  const std::vector<Pixel> without = drawFrame();
  view->renderSprings(true);
  const std::vector<Pixel> bare = drawFrame();
  view->makeContextCurrent();
  view->lineShader = view->shader_handler.loadFromFile("no/such.vert", "", "no/such.frag");
  ASSERT_FALSE(view->lineShader->linked);
  const std::vector<Pixel> lit = drawFrame();
  int springs = 0, shaded = 0;
  for (std::size_t i = 0; i < lit.size(); ++i) {
    if (bare[i].brightness() == without[i].brightness()) continue;
    ++springs;
    shaded += lit[i].brightness() != bare[i].brightness() ? 1 : 0;
  }
  ASSERT_GT(springs, 500);
  EXPECT_GT(shaded, springs / 2);
  // What follows the springs is drawn as without them.
  view->renderSprings(false);
  const std::vector<Pixel> again = drawFrame();
  int changed = 0;
  for (std::size_t i = 0; i < again.size(); ++i) changed += again[i].brightness() != without[i].brightness() ? 1 : 0;
  EXPECT_EQ(changed, 0);
}

// Xvfb has no stereo visuals: the view asked for stereo, got a mono format
// with depth, and draws stereo frames into its one back buffer.
TEST_F(ModelFrameTest, StereoWithoutStereoVisualsGivesAWorkingMonoView) {
  EXPECT_FALSE(view->getStereoSupport());
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 16);
  view->set3DMode(true);
  EXPECT_GT(drawnInCentre(drawFrame(), 40), 100);
}

TEST_F(ModelFrameTest, TheWheelGlidesTheCameraAndAZeroFrameRateSnapsWithoutNaN) {
  view->scrollUpView();
  EXPECT_FLOAT_EQ(view->newCamZ, 266.0f - 20.1f);
  view->Idle();
  EXPECT_FLOAT_EQ(view->currentCamZ, 266.0f);  // the first step is of zero
  view->setLastFrameTime(0);
  view->Idle();
  view->Idle();
  EXPECT_FLOAT_EQ(view->currentCamZ, view->newCamZ);
  EXPECT_EQ(view->zoomT, 0.0f);
  EXPECT_GT(drawnInCentre(drawFrame(), 40), 100);
}

// A minimised window reports a height of 0: the projection stays finite
// and invertible, with the aspect of a height of 1 (an infinite aspect would
// squeeze the scene onto a vertical line, which nothing can project back).
TEST_F(ModelFrameTest, AViewportHeightOfZeroKeepsTheProjectionFinite) {
  view->ReSizeGLScene(kWidth, 0);
  double m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  for (double v : m) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(m[0] * kWidth, m[5], 1e-6 * m[5]);  // GL keeps the matrix in float
  EXPECT_GT(m[0], 0.0);
  view->ReSizeGLScene(kWidth, kHeight);
  EXPECT_GT(drawnInCentre(drawFrame(), 40), 100);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// The PDB reader's model reaches the view without the drawing list of its
// tubes; the load placement makes it in the view's context, or only the
// node spheres would be drawn.
TEST_F(ViewTest, ALoadedModelGetsTheDrawingListOfItsTubes) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->cylinderDisplayList, 0u);
  ASSERT_TRUE(view->initilizeData(Vector3d(10.0f, 0.0f, 0.0f), Vector3d(), Vector3d(), {}, nullptr, model.get()));
  EXPECT_NE(model->cylinderDisplayList, 0u);
  EXPECT_EQ(glIsList(model->cylinderDisplayList), GL_TRUE);
  view->my_XRK_Model = nullptr;
}

}  // namespace
}  // namespace viewtest
