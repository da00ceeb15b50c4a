// The view's GL set-up in its own window: no GL error left by any step, GL
// objects made and freed in the view's own context whatever context is
// current when the step is asked for.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "haptics/haptics.h"
#include "no_current_context.h"
#include "platform/hdal/simulated_device.h"
#include "view_fixture.h"

namespace viewtest {
namespace {

class GLSetUpTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::sim::Backend::Simulated);
    hdal::sim::setManualStepping(true);
  }
  void TearDown() override {
    view.reset();
    hdal::sim::reset();
    hdal::sim::setManualStepping(false);
    ViewTest::TearDown();
  }
  bool openDevice() {
    int deviceKind = 0;
    return view->initiliseHaptics({}, nullptr, nullptr, nullptr, nullptr, deviceKind);
  }
};

TEST_F(GLSetUpTest, NoStepLeavesAGLErrorPending) {
  ASSERT_TRUE(view->makeContextCurrent());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "construction";
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  const struct {
    const char* name;
    std::function<void()> step;
  } steps[] = {
      {"ReSizeGLScene", [&] { view->ReSizeGLScene(kWidth, kHeight); }},
      {"InitGL", [&] { view->InitGL(); }},
      {"queryStereoBuffer", [&] { view->glInfo.queryStereoBuffer(); }},
      {"checkOpenGLExtensions", [&] { view->glInfo.checkOpenGLExtensions(); }},
      {"setup_SH_AO_PER_VERT_Shader", [&] { view->setup_SH_AO_PER_VERT_Shader(); }},
      {"setupPhongShader", [&] { view->setupPhongShader(); }},
      {"setupBasicLights", [&] { view->setupBasicLights(); }},
      {"initiliseHaptics", [&] { ASSERT_TRUE(openDevice()); }},
      {"initilizeData", [&] { view->initilizeData(Vector3d(10, 0, 0), Vector3d(), Vector3d(), {}, nullptr, model.get()); }},
      {"Render_XRKET_Backbone", [&] { view->Render_XRKET_Backbone(); }},
  };
  for (const auto& s : steps) {
    s.step();
    ASSERT_TRUE(view->makeContextCurrent());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << s.name;
  }
  view->my_XRK_Model = nullptr;
}

// The device makes its workspace lists when it opens; made with no context
// current they would be empty names and the box would never show.
TEST_F(GLSetUpTest, TheWorkspaceBoxShowsThoughNoContextWasCurrentWhenTheDeviceOpened) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  showModel(*model);
  releaseCurrentContext();
  ASSERT_TRUE(openDevice());
  view->haptics->addElasticNetworkInfo(model.get());
  view->toggleWorkspace(false);
  const std::vector<Pixel> without = drawFrame();
  view->toggleWorkspace(true);
  const std::vector<Pixel> with = drawFrame();
  int changed = 0;
  for (std::size_t i = 0; i < with.size(); ++i) changed += with[i].brightness() != without[i].brightness() ? 1 : 0;
  EXPECT_GT(changed, 100) << "the workspace box";
  view->my_XRK_Model = nullptr;
}

// Program names are per context: a view that freed its programs in
// another view's context would free that view's programs of the same names.
TEST_F(GLSetUpTest, ClosingAViewLeavesAnotherViewsProgramsAndTextureAlone) {
  ASSERT_TRUE(view->phong_shader && view->lineShader);
  auto otherWindow = std::make_unique<QWidget>();
  otherWindow->resize(kWidth + 20, kHeight + 40);
  otherWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(otherWindow.get()));
  auto other = std::make_unique<OpenGLForm::COpenGL>(otherWindow.get(), kWidth, kHeight, 1.52f);
  ASSERT_TRUE(other->m_hglrc);
  ASSERT_TRUE(view->makeContextCurrent());
  other.reset();
  otherWindow.reset();
  QApplication::processEvents();
  ASSERT_TRUE(view->makeContextCurrent());
  EXPECT_TRUE(glIsProgram(view->phong_shader->program));
  EXPECT_TRUE(glIsProgram(view->lineShader->program));
  EXPECT_TRUE(glIsTexture(view->crosshairsTexture));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace viewtest
