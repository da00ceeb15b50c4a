// Opening the device and placing a freshly loaded molecule in the scene.
#include <memory>

#include "haptics/novint_haptics.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace OpenGLForm {
namespace {

// Camera distance for the premium device kind, and for every other.
constexpr float kPremiumCameraDistance = 866.0f;
constexpr float kCameraDistance = 266.0f;
constexpr int kPremiumDeviceKind = 2;

float cameraDistanceFor(int deviceKind) {
  return deviceKind == kPremiumDeviceKind ? kPremiumCameraDistance : kCameraDistance;
}

}  // namespace

bool COpenGL::setupNovint(std::vector<Atom*> atoms, UiHandle bar, UiHandle firstButton, UiHandle secondButton,
                          UiHandle tickBox) {
  // The stylus holds the device it feeds: it goes before a new device
  // replaces that one, or a pointer event during the load would reach it.
  pointerStylus_.reset();
  // The device makes its workspace drawing lists in the current context.
  makeContextCurrent();
  auto device = std::make_unique<NovintHaptics>(atoms, myComponentWidth, myComponentHeight, bar, firstButton,
                                                secondButton, tickBox);
  if (device->initHD()) {
    usingHaptics = true;
    hapticsOwner_ = std::move(device);
    haptics = hapticsOwner_.get();
    deviceParams = haptics->getDeviceParams();
  } else {
    usingHaptics = false;
    ui::showMessage("No device has been loaded.", "Haptics device Error", ui::Buttons::OK, ui::Icon::Warning);
  }
  return usingHaptics;
}

bool COpenGL::initiliseHaptics(std::vector<Atom*> atoms, UiHandle bar, UiHandle firstButton,
                               UiHandle secondButton, UiHandle tickBox, int& deviceKind) {
  setupNovint(std::move(atoms), bar, firstButton, secondButton, tickBox);
  // deviceKind is written only with a device in use; without one the caller's value stays as it
  // was.
  if (deviceInUse()) deviceKind = deviceParams.deviceKind;
  return usingHaptics;
}

// The placement both load paths share: the molecule's centre, its bounding
// sphere setting the camera back from it, and the device given the model.
void COpenGL::beginPlacement(Vector3d centre, ElasticNetworkModel* model) {
  loadingProtein = true;
  // Start of the load timing; endPlacement takes the matching end1, so the two calls must stay
  // paired.
  start1 = sys::performanceCounter();
  midMolPoint = centre;
  console::line() << "midMolPoint x: " << midMolPoint.x;
  console::line() << "midMolPoint  y: " << midMolPoint.y;
  console::line() << "midMolPoint z: " << midMolPoint.z;
  console::line() << "attempting to initilise";
  globalPointerForXRKAccessedBySimThread = model;
  needsToFire = true;
}

void COpenGL::endPlacement(Vector3d maxCorner, ElasticNetworkModel* model) {
  sphereRad = (midMolPoint - maxCorner).size();
  translationVector = Vector3d(0.0f, deviceParams.cameraYOffset, -sphereRad);
  initialTransform = midMolPoint;
  if (deviceInUse()) {
    haptics->setInitPositions(translationVector);
    haptics->addElasticNetworkInfo(model);
    haptics->setCameraZoom(cameraDistanceFor(deviceParams.deviceKind));
  }
  end1 = sys::performanceCounter();
  console::line() << "Time taken to initilise protein: "
                  << static_cast<double>(end1 - start1) / static_cast<double>(frequency1);
  loadingProtein = false;
  showWorkspace = true;
  // A model the PDB reader made has no drawing lists yet: they belong to
  // the view's context, which the reader never sees.
  if (model->cylinderDisplayList == 0 && makeContextCurrent()) model->init();
  my_XRK_Model = model;
  attachPointerStylus(model);
}

bool COpenGL::initilizeData(Vector3d maxCorner, Vector3d /*minCorner*/, Vector3d centre, std::vector<Atom*> atoms,
                            UiHandle /*bar*/, ElasticNetworkModel* model) {
  // Taken from the list handed in, not from the model.
  amountOfAtoms = static_cast<int>(atoms.size());
  stillActive = true;
  beginPlacement(centre, model);
  // The device receives the new atoms before endPlacement hands it the position and network that
  // go with them.
  if (deviceInUse()) haptics->resetProteinData(atoms);
  endPlacement(maxCorner, model);
  return true;
}

// For a model already held in my_XRK_Model, which must be set beforehand: centre and corner come
// from the model itself, and the device's atom list is not replaced here.
void COpenGL::setupBinaryXRK() {
  beginPlacement(my_XRK_Model->midPoint, my_XRK_Model);
  endPlacement(my_XRK_Model->findMaxCoord(), my_XRK_Model);
}

// Undoes rotation, movement and zoom, reusing the sphereRad and midMolPoint of the last placement,
// so the molecule returns to where loading put it.
void COpenGL::resetALL() {
  Transform = Matrix4f_t::identity();
  LastRot = Matrix3f_t::identity();
  ThisRot = Matrix3f_t::identity();
  translationVector = Vector3d(0.0f, deviceParams.cameraYOffset, -sphereRad);
  if (deviceParams.deviceKind != kPremiumDeviceKind)
    console::line() << "NOT PREMIUM. Adjusting camera accordingly...";
  // All three zoom values are set together, so none keeps the old distance: 866 for device kind 2,
  // 266 for the others.
  initialZoom = newCamZ = currentCamZ = cameraDistanceFor(deviceParams.deviceKind);
  initialTransform = midMolPoint;
  if (deviceInUse()) haptics->reset(translationVector);
}

}  // namespace OpenGLForm
