// A model frame with the simulated Falcon in use: the camera saved for the
// cursor, the cursor and workspace drawn, and the frame's wait for a servo
// tick, with the loop stepped by hand (no thread ticks).
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "platform/hdal/simulated_device.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

class DeviceFrameTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    model = ubiquitinModel();
    ASSERT_NE(model, nullptr);
    showModel(*model);
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::sim::Backend::Simulated);
    hdal::sim::setManualStepping(true);
    device = std::make_unique<NovintHaptics>(model->nodes, float(kWidth), float(kHeight), nullptr, nullptr, nullptr,
                                             nullptr);
    ASSERT_TRUE(device->initHD());
    device->addElasticNetworkInfo(model.get());
    view->haptics = device.get();
    view->usingHaptics = true;
  }
  void TearDown() override {
    view->haptics = nullptr;
    view->usingHaptics = false;
    view->my_XRK_Model = nullptr;
    device.reset();
    hdal::sim::reset();
    hdal::sim::setManualStepping(false);
    model.reset();
    ViewTest::TearDown();
  }
  std::unique_ptr<ElasticNetworkModel> model;
  std::unique_ptr<NovintHaptics> device;
};

TEST_F(DeviceFrameTest, TheFrameDrawsTheMoleculeAndBoxAndGoesOnWithoutAServoThread) {
  const std::vector<Pixel> without = [&] {
    view->toggleWorkspace(false);
    return drawFrame();
  }();
  view->toggleWorkspace(true);
  const std::vector<Pixel> with = drawFrame();
  keepScreenshot("device_frame_1UBI.png");
  EXPECT_GT(drawnInCentre(with, 40), 100);
  int changed = 0;
  for (std::size_t i = 0; i < with.size(); ++i) changed += with[i].brightness() != without[i].brightness() ? 1 : 0;
  EXPECT_GT(changed, 100) << "the workspace box";
  // The tool rests at the origin, which the camera puts in the middle.
  EXPECT_NEAR(viewport[2], kWidth, 0);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(gluProject(0, 0, 0, modelView, projection, viewport, &x, &y, &z), GL_TRUE);
  EXPECT_NEAR(x, kWidth / 2.0, 1.0);
  EXPECT_NEAR(y, kHeight / 2.0, 1.0);
}

// After the device's drawing the projection is made again, with the view's
// aspect in double: 320 / 240 in integers would be 1.
TEST_F(DeviceFrameTest, TheFrameEndsWithTheViewsPerspectiveOfItsTrueAspect) {
  drawFrame();
  EXPECT_DOUBLE_EQ(view->aspect, double(kWidth) / kHeight);
  double m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  EXPECT_NEAR(m[5] / m[0], double(kWidth) / kHeight, 1e-6);  // GL keeps the matrix in float
  EXPECT_NEAR(m[5], 1.0 / std::tan(20.0 * 3.14159265358979323846 / 180.0), 1e-6);
}

}  // namespace
}  // namespace viewtest
