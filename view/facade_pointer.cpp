// The mouse as the stylus of the pointer-driven device: the window's
// pointer positions, in the view window's coordinates, go to the stylus in
// the GL window's (origin bottom left, device pixels).
#include <cmath>

#include "haptics/molecule_frame.h"
#include "haptics/novint_haptics.h"
#include "haptics/pointer_stylus.h"
#include "network/model/elastic_network_model.h"
#include "platform/hdal/pointer_device.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

double COpenGL::pixelRatio() const { return m_hDC != nullptr ? m_hDC->devicePixelRatio() : 1.0; }

haptics::WindowPoint COpenGL::glWindowPoint(int x, int y) const {
  return {x * pixelRatio(), (cp.height - y) * pixelRatio()};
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

bool COpenGL::nodeInViewWindow(int node, int& x, int& y) {
  if (!deviceInUse() || my_XRK_Model == nullptr || node < 0 ||
      node >= static_cast<int>(my_XRK_Model->framePositions.size()))
    return false;
  const Vector3d world =
      haptics::toWorldSpace(my_XRK_Model->framePositions[static_cast<std::size_t>(node)], haptics->getTransform());
  const haptics::WindowPoint p = haptics::windowPointOf(world);
  x = static_cast<int>(std::lround(p.x / pixelRatio()));
  y = cp.height - static_cast<int>(std::lround(p.y / pixelRatio()));
  return true;
}

}  // namespace OpenGLForm
