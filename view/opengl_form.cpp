/*
 * Builds and tears down the view. The constructor makes the window surface, gets a context through
 * MySetPixelFormat, sets size and fixed GL state, then prepares either the GLSL programs or the
 * fixed lights, and ends with a network model of its own. The flag m_hglrc and the pointer m_hDC
 * together decide in makeContextCurrent whether GL work can be done. The destructor stops the
 * simulation thread first, then frees the GL objects, then the window.
 */
#include "view/opengl_form.h"

#include "haptics/haptics.h"
#include "molecule/super_atom.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/simulation_thread.h"
#include "surface/flood_fill_thread.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/ui/prompter.h"
#include "view/view_window.h"

namespace OpenGLForm {

COpenGL::COpenGL(QWidget* parent, int width, int height, float probeRadius) {
  initialHapticRadi = probeRadius;
  runningXRK = false;
  // The static radii take ten times the probe radius, so 1.4 gives 14, while initialHapticRadi
  // keeps the unscaled value.
  SuperAtom::hapticRadius = SuperAtom::origHapticRadius = SuperAtom::defaultHapticRadius =
      static_cast<float>(probeRadius * 10.0);

  cp.width = width;
  cp.height = height;
  xCam = yCam = 0.0f;
  if (parent != nullptr) m_hDC = createViewWindow(parent, cp.x, cp.y, cp.width, cp.height);

  if (m_hDC != nullptr) {
    // The format comes first because it sets m_hglrc: until then makeContextCurrent returns false,
    // and ReSizeGLScene and InitGL would skip their GL work.
    MySetPixelFormat(m_hDC.get(), true);
    ReSizeGLScene(width, height);
    InitGL();
    stereoSupport = glInfo.queryStereoBuffer();
    shaderYESNO = glInfo.checkOpenGLExtensions();
    if (shaderYESNO) {
      console::line(console::CheckResult) << "Checks Complete.";
      console::line(console::CheckResult) << "GLSL is Enabled";
      setup_SH_AO_PER_VERT_Shader();
      setupPhongShader();
    } else {
      console::line(console::CheckResult) << "Checks Complete.";
      console::line(console::CheckResult) << "GLSL Cannot Be Enabled";
      setupBasicLights();
    }
  }

  rtri = rquad = slabAmount = 0.0f;
  ArcBall = std::make_unique<ArcBall_t>(static_cast<float>(width), static_cast<float>(height));
  ScaleFactor = 22;
  eyeSeperation = 5.0f;
  frequency1 = sys::performanceFrequency();
  myComponentWidth = static_cast<float>(width);
  myComponentHeight = static_cast<float>(height);

  ownModel_ = std::make_unique<ElasticNetworkModel>();
  // A plain pointer to the object ownModel_ holds; it must not be deleted through this member.
  my_XRK_Model = ownModel_.get();
  if (makeContextCurrent()) my_XRK_Model->init();
  lastFrameRate = 80;
}

COpenGL::~COpenGL() {
  // The thread works on the models below: it ends before any of them.
  if (handleToSimThread != nullptr) handleToSimThread->stop();
  console::line() << "deleting OpenGL";
  // Needs m_hDC still in place: once that is reset, makeContextCurrent fails and releaseGLObjects
  // returns without freeing anything.
  releaseGLObjects();
  m_hDC.reset();
  console::line() << "handle destroyed";
  console::line() << "finished deleting OpenGL";
}

void COpenGL::Dispose() {
  hapticSlowError.reset();
  forceError.reset();
  velError.reset();
  spherePenError.reset();
}

int COpenGL::MySetPixelFormat(ViewSurface* surface, bool stereo) {
  static constexpr struct {
    PixelFormatResult result;
    const char* text;
  } kFailures[] = {
      {PixelFormatResult::ChooseFailed, "ChoosePixelFormat Failed"},
      {PixelFormatResult::SetFailed, "SetPixelFormat Failed"},
      {PixelFormatResult::ContextFailed, "wglCreateContext Failed"},
      {PixelFormatResult::MakeCurrentFailed, "wglMakeCurrent Failed"},
  };
  const PixelFormatResult result = surface->setPixelFormat(stereo);
  m_hglrc = result == PixelFormatResult::Set;
  // Set has no row in the table, so success shows no message box.
  for (const auto& failure : kFailures)
    if (failure.result == result) ui::showMessage(failure.text, "", ui::Buttons::OK, ui::Icon::None);
  return m_hglrc ? 1 : 0;
}

bool COpenGL::makeContextCurrent() { return m_hglrc && m_hDC != nullptr && m_hDC->makeCurrent(); }

void COpenGL::SwapOpenGLBuffers() {
  if (makeContextCurrent()) m_hDC->swapBuffers();
}

void COpenGL::keyboardDown(int key) {
  if (key == 167) wireframe = !wireframe;
}

}  // namespace OpenGLForm
