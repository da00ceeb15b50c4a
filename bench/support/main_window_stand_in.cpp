#include "main_window_stand_in.h"

#include "view/view_window.h"

namespace benchwindow {
namespace {

// Enough event rounds for the window to be mapped and exposed before a
// view makes its context in it.
constexpr int kEventRounds = 20;

}  // namespace

MainWindowStandIn::GlxPlatform::GlxPlatform() { OpenGLForm::preferGlxPlatform(); }

MainWindowStandIn::MainWindowStandIn(int& argc, char** argv) : application_(argc, argv) {
  window_.resize(kViewWidth + 20, kViewHeight + 220);
  window_.show();
  for (int i = 0; i < kEventRounds; ++i) QApplication::processEvents();
}

}  // namespace benchwindow
