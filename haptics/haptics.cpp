/*
 * Gives every haptics device its base behaviour: neutral bodies for what needs hardware, and
 * working ones for the state devices share. Values the servo tick also touches are read and
 * written under tickMutex, so a call from the view waits for a running tick to end and its change
 * takes effect between ticks. The settings without a lock belong to the UI thread or are fixed
 * before the tick is registered. A device class overrides the neutral bodies and inherits the
 * rest.
 */
#include "haptics/haptics.h"

#include <algorithm>
#include <cmath>

#include "platform/system/clock.h"

// Copies the list of atom pointers, so later changes to the caller's list do not show here.
// leashRadius is the root of leashRadius2 (15, so about 3.873); the two must change together. The
// height is cut to whole pixels.
Haptics::Haptics(std::vector<Atom*>& atomList, float width, float height, UiHandle bar,
                 UiHandle firstButton, UiHandle secondButton, UiHandle tickBox)
    : progressBar(bar),
      buttonA(firstButton),
      buttonB(secondButton),
      checkBox(tickBox),
      atoms(atomList),
      leashRadius(static_cast<float>(std::sqrt(15.0))),
      viewHeight(static_cast<int>(height)),
      tickFrequency(sys::performanceFrequency()),
      arcBall(std::make_unique<ArcBall_t>(width, height)),
      tickStart(sys::performanceCounter()) {}

Haptics::~Haptics() = default;

// Defaults of a device without the feature.
void Haptics::loadDevices() {}
// False tells the caller that no device was started.
bool Haptics::initHD() { return false; }
void Haptics::touchTool() {}
void Haptics::releaseConditions(Vector3d&, Vector3d&) {}
void Haptics::renderHAPTICS() {}
void Haptics::renderWorkspace(bool) {}
void Haptics::mouseDownTranslate(int, int) {}
void Haptics::updateMoleculeTranslation(int, int) {}
void Haptics::mouseUpTranslate(int, int) {}
void Haptics::mouseDownRotate(int, int) {}
void Haptics::updateMoleculePosition(int, int) {}
void Haptics::growHapticWS(float) {}
bool Haptics::calcForce(float*, const float*, const float*) { return false; }
// The base has no matrix to hand out, so a caller must be ready for null from this and the three
// rotation getters below.
float* Haptics::getTransform() { return nullptr; }
void Haptics::scrollUp() {}
void Haptics::scrollDown() {}
void Haptics::hapticsTranslate() {}
void Haptics::resetProteinData(std::vector<Atom*>&) {}
void Haptics::stopSched() {}
void Haptics::startSched() {}
void Haptics::disableDevice() {}
void Haptics::setForce(Vector3d, bool) {}
float* Haptics::getHapticsTransform() { return nullptr; }
float* Haptics::getHapticsLastRot() { return nullptr; }
float* Haptics::getHapticsThisRot() { return nullptr; }
void Haptics::setHapticsTransform(const float*) {}
void Haptics::setHapticsLastRot(const float*) {}
void Haptics::setHapticsThisRot(const float*) {}
float Haptics::getZoom() { return 0.0f; }
void Haptics::setNewScale(float, float) {}
void Haptics::reset(Vector3d) {}
bool Haptics::getFirstEntry() { return false; }
void Haptics::resetWorkspace() {}
void Haptics::renderElasticNetwork() {}
void Haptics::renderElasticNetworkGraphics() {}
void Haptics::resetAllForces() {}
// Zero is also the code NovintHaptics::buttonCode gives when no button is down.
int Haptics::getButtons() { return 0; }
bool Haptics::pointToPlane(Vector3d, Vector3d, Vector3d) { return false; }
void Haptics::updateMolecule() {}

// Operations every device shares.
void Haptics::setProgressBar(UiHandle bar) { progressBar = bar; }

void Haptics::setReconfiguringMolecule(int value) {
  MutexLock lock(tickMutex);
  status = value;
}

// The lock covers reading the pointer only. The next tick may already have another current atom,
// or none.
Atom* Haptics::getCurrentAtom() {
  MutexLock lock(tickMutex);
  return currentAtom;
}

void Haptics::setHatpicState(bool state) { hapticState = state; }

int Haptics::getStatus() {
  MutexLock lock(tickMutex);
  return status;
}

// Returned by value under the lock, so the three coordinates belong to the same tick.
Vector3d Haptics::getSCP() {
  MutexLock lock(tickMutex);
  return scp;
}

void Haptics::setTranslates(bool on) {
  MutexLock lock(tickMutex);
  translates = on;
}

bool Haptics::getTranslates() {
  MutexLock lock(tickMutex);
  return translates;
}

// Each call overwrites the same array; a caller that wants to compare with earlier values must
// copy them first.
float* Haptics::getTVEC() {
  MutexLock lock(tickMutex);
  uiCopies.translation[0] = translation.x;
  uiCopies.translation[1] = translation.y;
  uiCopies.translation[2] = translation.z;
  return uiCopies.translation;
}

bool Haptics::getUsingDevice() { return devicePresent; }

void Haptics::setInitPositions(Vector3d position) {
  MutexLock lock(tickMutex);
  // Both values are set because updateMolecule eases translation toward the target. If only
  // translation were set, the following ticks would draw the molecule back to the old target.
  targetTranslation = translation = position;
}

void Haptics::setTranslationVector(float x, float y, float z) {
  MutexLock lock(tickMutex);
  targetTranslation = translation = Vector3d(x, y, z);
}

bool Haptics::checkToggle() { return false; }
void Haptics::toggleHapticsMarker(bool on) { hapticsMarker = on; }
void Haptics::renderHaptics2D() {}

void Haptics::setTransformAmount(float amount) {
  MutexLock lock(tickMutex);
  transformAmount = amount;
}

bool Haptics::checkForErrors() { return false; }

// Flips and reads back under one lock, so no other change can fall between; the result is the new
// state.
bool Haptics::toggleTranslations() {
  MutexLock lock(tickMutex);
  translates = !translates;
  return translates;
}

Errors* Haptics::getMyErrors() { return &myErrors; }
DeviceParameters Haptics::getDeviceParams() { return myDeviceParams; }
int Haptics::getLastFrameTime() { return 0; }

float Haptics::getLastFrameTimeNEW() {
  MutexLock lock(tickMutex);
  return servoTime;
}

void Haptics::calcSubtractionAmount(float) {}
void Haptics::setRenderingElasticNetwork(bool on) { renderingElasticNetwork = on; }

// Keeps the bare pointer and never deletes it, so the model must stay alive for as long as a tick
// can use it.
void Haptics::addElasticNetworkInfo(ElasticNetworkModel* model) {
  MutexLock lock(tickMutex);
  enm = model;
}

// The lock is released before the caller uses the model, so long work on it does not hold up the
// servo tick.
ElasticNetworkModel* Haptics::modelForUi() const {
  MutexLock lock(tickMutex);
  return enm;
}

void Haptics::setSelectionMode(bool on) { selectionMode = on; }
void Haptics::setAddMode(bool on) { addMode = on; }
void Haptics::setDeleteMode(bool on) { deleteMode = on; }

void Haptics::setSimulateMode(bool on) {
  MutexLock lock(tickMutex);
  simulateMode = on;
}

void Haptics::setUsingAllModes(bool on) { usingAllModes = on; }

// Replaces the factor instead of adding to it: 3 followed by 2 leaves 2.
void Haptics::addNewForceForEq(float newScale) {
  MutexLock lock(tickMutex);
  forceScale = newScale;
}

void Haptics::setSaveForces(bool on) {
  MutexLock lock(tickMutex);
  saveForces = on;
}

float Haptics::getAveForce() { return myDeviceParams.aveForce; }
void Haptics::setStickingToSurface(bool on) { stickingToSurface = on; }
void Haptics::setCameraZoom(float cameraDistance) {
  // Never below 1: a distance of 532 gives 2, while 133 gives 0.5 and is raised to 1.
  zoomFactor = std::max(static_cast<float>(cameraDistance / 266.0), 1.0f);
}
void Haptics::setTabPointer(UiHandle page) { tabPage = page; }
