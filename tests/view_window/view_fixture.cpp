/*
 * Starts one QApplication for the test run, then gives each fixture its own window, view and, for
 * the shown-model tests, its own network. A frame travels from the view's render call into the
 * back buffer, and from there into a vector of pixels that the counting helper inspects. The view
 * only borrows the model through a raw pointer, so that pointer is cleared before the model goes,
 * and the view goes before its window.
 */
#include "view_fixture.h"

#include <GL/gl.h>

#include <QApplication>
#include <QTest>

#include "pdb_loading/file_handle.h"
#include "png_screenshot.h"
#include "view/view_window.h"

namespace viewtest {
namespace {

// Kept until the process ends: closing the X connection unloads Mesa's GLX
// driver, whose memory the leak check could then no longer name.
QApplication* application = nullptr;

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // Qt picks its platform while QApplication is constructed, so these settings come first.
    OpenGLForm::preferGlxPlatform();
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    application = new QApplication(argc_, argv_);
  }

 private:
  // QApplication keeps referring to argc and argv after its constructor returns, so they are
  // members, not locals of SetUp.
  int argc_ = 1;
  char name_[16] = "view_tests";
  char* argv_[2] = {name_, nullptr};
};

// GoogleTest takes ownership of the environment; registering it during static initialisation puts
// it ahead of the test run.
[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

std::unique_ptr<ElasticNetworkModel> ubiquitinModel() {
  FileHandle reader;
  if (!reader.openFile(std::string(CORVANE_TEST_DATA_DIR) + "/1UBI.pdb")) return nullptr;
  reader.enterResDataToXRK();
  std::unique_ptr<ElasticNetworkModel> model(reader.getElasticNetwork());
  // The reader hands its atoms over for good; the network has its own nodes.
  for (Atom* atom : reader.getAtomList()) delete atom;
  model->calcDistances();
  model->generateRenderingBB();
  model->buildLightAtomList();
  model->buildConnectedList();
  model->calcMinMax();
  return model;
}

void ViewTest::SetUp() {
  window = std::make_unique<QWidget>();
  window->resize(kWidth + 20, kHeight + 40);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  view = std::make_unique<OpenGLForm::COpenGL>(window.get(), kWidth, kHeight, 1.52f);
  ASSERT_TRUE(view->m_hglrc);
  QApplication::processEvents();
}

void ViewTest::TearDown() {
  view.reset();
  window.reset();
}

void ViewTest::showModel(ElasticNetworkModel& model) {
  view->makeContextCurrent();
  model.init();
  model.networkLoaded = true;
  model.simulationEnabled = true;
  view->my_XRK_Model = &model;
  // With both distances equal updateZoom returns at once, so no glide shifts the picture between
  // frames.
  view->currentCamZ = view->newCamZ = 266.0f;
}

std::vector<Pixel> ViewTest::drawFrame() {
  view->Render_XRKET_Backbone();
  glFinish();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::vector<Pixel> frame(static_cast<std::size_t>(kWidth) * kHeight);
  // Pixel i is y * kWidth + x; pixel 2, for example, takes bytes 6, 7 and 8.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
  return frame;
}

int ViewTest::drawnInCentre(const std::vector<Pixel>& frame, int half) {
  int drawn = 0;
  // A half of 40 covers x 120 to 199 and y 80 to 159, 6400 pixels; above 120 the rows would leave
  // the frame.
  for (int y = kHeight / 2 - half; y < kHeight / 2 + half; ++y)
    for (int x = kWidth / 2 - half; x < kWidth / 2 + half; ++x) drawn += at(frame, x, y).white() ? 0 : 1;
  return drawn;
}

void ViewTest::keepScreenshot(const std::string& name) {
  glReadBuffer(GL_BACK);
  EXPECT_TRUE(testgl::saveScreenshot(name, kWidth, kHeight));
}

void ShownModelTest::SetUp() {
  ViewTest::SetUp();
  // A failed ASSERT in the base SetUp returns only from that function, so it is checked here
  // before the view is used.
  if (IsSkipped() || HasFatalFailure()) return;
  model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  showModel(*model);
}

void ShownModelTest::TearDown() {
  view->my_XRK_Model = nullptr;
  model.reset();
  ViewTest::TearDown();
}

}  // namespace viewtest
