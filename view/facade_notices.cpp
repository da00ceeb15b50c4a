// The device's error notices, shown one at a time on the UI thread.
#include "haptics/haptics.h"
#include "view/opengl_form.h"

namespace OpenGLForm {
namespace {

// Shows a notice for a raised flag and clears it; the notice's tick box is
// its "Disable Forces" choice. The main window may not have handed a form in.
bool showNotice(NoticeForm* form, bool& flag, bool& waitingForUser) {
  waitingForUser = true;
  if (form != nullptr) form->showModal();
  flag = false;
  const bool disableForces = form != nullptr && form->isTicked();
  waitingForUser = false;
  return disableForces;
}

}  // namespace

bool COpenGL::checkErrorsinHaptics() {
  if (waitingForUser || !deviceInUse()) return false;
  newErrors = haptics->getMyErrors();
  if (newErrors == nullptr) return false;
  if (newErrors->forceExceeded) return showNotice(forceError.get(), newErrors->forceExceeded, waitingForUser);
  if (newErrors->velocityExceeded) return showNotice(velError.get(), newErrors->velocityExceeded, waitingForUser);
  // A slow rate is told once unless the user asked never to see it again;
  // closed other than with OK it stays shown as pending.
  if (newErrors->rateTooSlow && hapticSlowError != nullptr && !hapticSlowError->isTicked()) {
    waitingForUser = true;
    if (hapticSlowError->showModal()) {
      newErrors->rateTooSlow = false;
      waitingForUser = false;
    }
  }
  if (newErrors->spherePenetrated)
    return showNotice(spherePenError.get(), newErrors->spherePenetrated, waitingForUser);
  return false;
}

}  // namespace OpenGLForm
