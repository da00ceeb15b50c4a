// The mouse as the stylus of the pointer-driven device: the window's
// pointer positions, in the view window's coordinates, go to the stylus in
// the GL window's (origin bottom left, device pixels).
#include "haptics/novint_haptics.h"
#include "haptics/pointer_stylus.h"
#include "platform/hdal/pointer_device.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

haptics::WindowPoint COpenGL::glWindowPoint(int x, int y) const {
  const double ratio = m_hDC != nullptr ? m_hDC->devicePixelRatio() : 1.0;
  return {x * ratio, (cp.height - y) * ratio};
}

void COpenGL::attachPointerStylus(ElasticNetworkModel* model) {
  pointerStylus_.reset();
  auto* device = dynamic_cast<NovintHaptics*>(haptics);
  if (!deviceInUse() || device == nullptr || model == nullptr || !hdal::pointer::active()) return;
  pointerStylus_ = std::make_unique<haptics::PointerStylus>(*device, *model);
  // Until the pointer first moves over the view the stylus waits in the
  // middle of the view, inside the workspace: it enters at once.
  pointerStylus_->rest(glWindowPoint(cp.width / 2, cp.height / 2));
}

void COpenGL::pointerHover(int x, int y) {
  if (pointerStylus_) pointerStylus_->hover(glWindowPoint(x, y));
}

bool COpenGL::pointerPress(int x, int y) { return pointerStylus_ && pointerStylus_->press(glWindowPoint(x, y)); }

void COpenGL::pointerDrag(int x, int y) {
  if (pointerStylus_) pointerStylus_->drag(glWindowPoint(x, y));
}

void COpenGL::pointerRelease(int x, int y) {
  if (pointerStylus_) pointerStylus_->release(glWindowPoint(x, y));
}

bool COpenGL::pointerHeld() const { return pointerStylus_ && pointerStylus_->held(); }

void COpenGL::pointerDepth(int steps) {
  if (pointerStylus_) pointerStylus_->moveInDepth(steps);
}

}  // namespace OpenGLForm
