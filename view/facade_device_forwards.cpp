// What the main window asks of the device; without one, the answer of a
// device that is not there.
#include "haptics/haptics.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

// The getters test deviceInUse() first, so haptics is not dereferenced without a device and the
// caller gets 0, null or false instead.
int COpenGL::gethapticButton() { return deviceInUse() ? haptics->getButtons() : 0; }
Atom* COpenGL::getCurrentAtom() { return deviceInUse() ? haptics->getCurrentAtom() : nullptr; }
bool COpenGL::pollHapticFirstEntry() { return deviceInUse() && haptics->getFirstEntry(); }
bool COpenGL::checkToggle() { return deviceInUse() && haptics->toggleTranslations(); }
// Tests only that a device object is held, not deviceInUse() as its neighbours do.
bool COpenGL::getHaptics() const { return haptics != nullptr; }
bool COpenGL::getTranslates() { return deviceInUse() && haptics->getTranslates(); }
float COpenGL::getHapticRate() { return deviceInUse() ? haptics->getLastFrameTimeNEW() : 0.0f; }
// Changes the view's flag alone, device or not; setHapticsTranslate also tells the device.
void COpenGL::setTranslateVariable(bool b) { hapticsTransformations = b; }

// Without a device neither the flag nor anything else changes, so the view's flag and the device's
// setting move together here.
void COpenGL::setHapticsTranslate(bool b) {
  if (!deviceInUse()) return;
  hapticsTransformations = b;
  haptics->setTranslates(b);
}

void COpenGL::setHapticTranslateAmount(float amount) {
  if (deviceInUse()) haptics->setTransformAmount(amount);
}

void COpenGL::setHapticSticking(bool b) {
  if (deviceInUse()) haptics->setStickingToSurface(b);
}

void COpenGL::setHatpicState(bool b) {
  if (deviceInUse()) haptics->setHatpicState(b);
}

void COpenGL::setReconfigureMolecule(int value) {
  if (deviceInUse()) haptics->setReconfiguringMolecule(value);
}

// myEQForce is remembered only when the device receives the force too; without a device the
// earlier value stays.
void COpenGL::addEqForce(float f) {
  if (!deviceInUse()) return;
  myEQForce = f;
  haptics->addNewForceForEq(f);
}

void COpenGL::setSaveForces(bool b) {
  if (!deviceInUse()) return;
  // Switching saving off first discards the forces gathered so far; switching it on leaves them in
  // place.
  if (!b) haptics->resetAllForces();
  haptics->setSaveForces(b);
}

void COpenGL::resetSim() {
  if (deviceInUse()) haptics->resetAllForces();
}

void COpenGL::undoLastSelection() {
  if (deviceInUse()) haptics->popLastSelectionFromStack();
}

void COpenGL::resetHapticWS() {
  if (deviceInUse()) haptics->resetWorkspace();
}

void COpenGL::switchElasticMode(bool b) {
  if (deviceInUse()) haptics->setRenderingElasticNetwork(b);
}

// Hands the device the current my_XRK_Model. Loading does this in endPlacement; this call repeats
// it for a model already placed.
void COpenGL::addElasticNetworkHaptics() {
  if (deviceInUse()) haptics->addElasticNetworkInfo(my_XRK_Model);
}

void COpenGL::setSelectionHaptics(bool b) {
  if (deviceInUse()) haptics->setSelectionMode(b);
}

void COpenGL::setAddMode(bool b) {
  if (deviceInUse()) haptics->setAddMode(b);
}

void COpenGL::setDeleteMode(bool b) {
  if (deviceInUse()) haptics->setDeleteMode(b);
}

void COpenGL::setSimulateMode(bool b) {
  if (deviceInUse()) haptics->setSimulateMode(b);
}

// The page handle goes to the device and is not kept by the view, so a call made without a device
// has no later effect.
void COpenGL::setupTabPointer(UiHandle page) {
  console::line() << "set tab page";
  if (deviceInUse()) haptics->setTabPointer(page);
}

}  // namespace OpenGLForm
