// The camera glide of the mouse wheel, the camera pan and the molecule moves
// without a device; with a device the molecule moves go to it.
#include <cmath>
#include <limits>

#include "haptics/haptics.h"
#include "view/opengl_form.h"

namespace OpenGLForm {
namespace {

constexpr float kWheelStep = 20.1f;

float narrow(double value) { return static_cast<float>(value); }
float mouseUnits(int coordinate) { return narrow(coordinate / 50.0); }

}  // namespace

bool COpenGL::Idle() {
  // A measured rate of 0 makes the step infinite: the glide then snaps to
  // its target on the next frame.
  zoomT_INC = lastFrameRate == 0 ? std::numeric_limits<float>::infinity()
                                 : narrow(std::fabs(80.0 / lastFrameRate) * 0.03);
  updateZoom();
  if (deviceInUse()) haptics->growHapticWS(zoomT_INC);
  return true;
}

void COpenGL::updateZoom() {
  if (currentCamZ == newCamZ) return;
  if (zoomT < 1.0f) {
    const float next = narrow(currentCamZ + (double(newCamZ) - currentCamZ) * zoomT);
    // Whatever the step, the camera never takes a value that is not a number.
    currentCamZ = std::isfinite(next) ? next : newCamZ;
    zoomT = narrow(double(zoomT) + zoomT_INC);
  } else {
    currentCamZ = newCamZ;
    zoomT = 0.0f;
  }
  if (deviceInUse()) haptics->setCameraZoom(currentCamZ);
}

void COpenGL::scrollUpView() {
  if (double(newCamZ) - kWheelStep > 0.0) newCamZ = narrow(double(newCamZ) - kWheelStep);
  zoomT = 0.0f;
}

void COpenGL::scrollDownView() {
  if (newCamZ > 0.0f) newCamZ = narrow(double(newCamZ) + kWheelStep);
  zoomT = 0.0f;
}

void COpenGL::scrollUpView(float d) {
  if (double(currentCamZ) - kWheelStep > 0.0) currentCamZ = narrow(double(currentCamZ) - d);
  if (deviceInUse()) haptics->setCameraZoom(currentCamZ);
}

void COpenGL::scrollDownView(float d) {
  if (currentCamZ > 0.0f) currentCamZ = narrow(double(currentCamZ) + d);
  if (deviceInUse()) haptics->setCameraZoom(currentCamZ);
}

void COpenGL::scrollUp() {
  if (deviceInUse())
    haptics->scrollUp();
  else
    scrollUp(kWheelStep);
}

void COpenGL::scrollDown() {
  if (deviceInUse())
    haptics->scrollDown();
  else
    scrollDown(kWheelStep);
}

void COpenGL::scrollUp(float d) { translationVector.z = narrow(double(translationVector.z) + d); }
void COpenGL::scrollDown(float d) { translationVector.z = narrow(double(translationVector.z) - d); }

void COpenGL::mouseDownTranslate(int x, int y) {
  oldMolXtrans = mouseUnits(x);
  oldMolYtrans = mouseUnits(y);
}

void COpenGL::shiftCam(int x, int y) {
  xCam = narrow(xCam + (double(oldMolXtrans) - x / 50.0));
  yCam = narrow(yCam - (double(oldMolYtrans) - y / 50.0));
  mouseDownTranslate(x, y);
}

void COpenGL::mouseDownRotate(int x, int y) {
  if (deviceInUse()) haptics->mouseDownRotate(x, y);
}

void COpenGL::updateMoleculePosition(int x, int y) {
  if (deviceInUse()) haptics->updateMoleculePosition(x, y);
}

void COpenGL::updateMoleculeTranslation(int x, int y) {
  if (deviceInUse()) {
    haptics->updateMoleculeTranslation(x, y);
    return;
  }
  translationVector.x = narrow(translationVector.x - (double(oldMolXtrans) - x / 50.0));
  translationVector.y = narrow(translationVector.y + (double(oldMolYtrans) - y / 50.0));
  mouseDownTranslate(x, y);
}

void COpenGL::mouseUpTranslate(int x, int y) {
  if (deviceInUse()) {
    haptics->mouseUpTranslate(x, y);
    return;
  }
  mouseDownTranslate(x, y);
}

}  // namespace OpenGLForm
