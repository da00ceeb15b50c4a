/*
 * Passes values between the view and the servo tick. Getters copy the guarded matrices into
 * uiCopies, so the view reads them without the lock; setters store what the next updateMolecule
 * works from. Scrolling and scaling only move a target, which the ticks then ease toward.
 */
#include "haptics/novint_haptics.h"

#include <algorithm>

NovintHaptics::NovintHaptics(std::vector<Atom*>& atomList, float width, float height, UiHandle bar,
                             UiHandle firstButton, UiHandle secondButton, UiHandle tickBox)
    : Haptics(atomList, width, height, bar, firstButton, secondButton, tickBox) {}

NovintHaptics::~NovintHaptics() {
  // The servo operation goes first: once it is destroyed no tick can reach
  // the object any more.
  NovintHaptics::disableDevice();
  releaseWorkspaceLists();
}

float* NovintHaptics::getTransform() {
  MutexLock lock(tickMutex);
  std::copy_n(moleculeMatrix, 16, uiCopies.moleculeMatrix);
  return uiCopies.moleculeMatrix;
}

float* NovintHaptics::getHapticsTransform() {
  MutexLock lock(tickMutex);
  uiCopies.hapticsTransform = hapticsTransform;
  return uiCopies.hapticsTransform.M;
}

float* NovintHaptics::getHapticsLastRot() {
  MutexLock lock(tickMutex);
  uiCopies.hapticsLastRot = hapticsLastRot;
  return uiCopies.hapticsLastRot.M;
}

float* NovintHaptics::getHapticsThisRot() {
  MutexLock lock(tickMutex);
  uiCopies.hapticsThisRot = hapticsThisRot;
  return uiCopies.hapticsThisRot.M;
}

// The next tick writes the rotation part again from hapticsThisRot, so a lasting rotation has to
// go in through setHapticsLastRot.
void NovintHaptics::setHapticsTransform(const float* transform) {
  MutexLock lock(tickMutex);
  std::copy_n(transform, 16, hapticsTransform.M);
}

// This is the base that every tick multiplies by the current drag to get hapticsThisRot.
void NovintHaptics::setHapticsLastRot(const float* rotation) {
  MutexLock lock(tickMutex);
  std::copy_n(rotation, 9, hapticsLastRot.M);
}

void NovintHaptics::setHapticsThisRot(const float* rotation) {
  MutexLock lock(tickMutex);
  std::copy_n(rotation, 9, hapticsThisRot.M);
}

float NovintHaptics::getZoom() {
  MutexLock lock(tickMutex);
  return cameraZoom;
}

void NovintHaptics::mouseDownTranslate(int x, int y) {
  // Dividing by 50.0 keeps the fraction: 125 gives 2.5, where integer division would give 2.
  lastMouseX = static_cast<float>(x / 50.0);
  lastMouseY = static_cast<float>(y / 50.0);
}

void NovintHaptics::mouseUpTranslate(int x, int y) { mouseDownTranslate(x, y); }

void NovintHaptics::updateMoleculePosition(int x, int y) {
  MutexLock lock(tickMutex);
  setDragPoint(x, y);
}

// Only stores the point; the next tick turns it into a rotation, so of several moves between two
// ticks just the last counts.
void NovintHaptics::setDragPoint(int x, int y) {
  dragPoint = {static_cast<float>(x), static_cast<float>(y)};
}

void NovintHaptics::scrollUp() {
  MutexLock lock(tickMutex);
  targetTranslation.z = static_cast<float>(targetTranslation.z + 20.1);
  // Restarts the easing. A parameter left at 0.5 by a move under way would make the next tick
  // cover half the new distance at once.
  translationTZ = 0.0f;
}

void NovintHaptics::scrollDown() {
  MutexLock lock(tickMutex);
  targetTranslation.z = static_cast<float>(targetTranslation.z - 20.1);
  translationTZ = 0.0f;
}

void NovintHaptics::resetProteinData(std::vector<Atom*>& atomList) { atoms = atomList; }

void NovintHaptics::setNewScale(float newScale, float) {
  MutexLock lock(tickMutex);
  targetScale = newScale;
  scaleT = 0.0f;
}

// Position, target and rotations change under one lock, so no tick sees a mix of old and new.
void NovintHaptics::reset(Vector3d position) {
  MutexLock lock(tickMutex);
  targetTranslation = translation = position;
  hapticsTransform = initTransform;
  hapticsLastRot = initLastRot;
  hapticsThisRot = initThisRot;
}

void NovintHaptics::setTabPointer(UiHandle page) { novintTabPage = page; }

// Compares the whole value, not single bits, so raw 3 gives 0 although bit 0 is set.
int NovintHaptics::buttonCode(int rawButtons) {
  switch (rawButtons) {
    case HDL_BUTTON_BIT0: return 2;
    case HDL_BUTTON_BIT2: return 1;
    default: return 0;
  }
}

int NovintHaptics::getButtons() {
  MutexLock lock(tickMutex);
  return buttonCode(buttons);
}

// True on the side the normal points to and on the plane itself: with the plane through the origin
// and normal (0, 0, 1), z = 2 and z = 0 pass and z = -1 does not.
bool NovintHaptics::pointToPlane(Vector3d point, Vector3d normal, Vector3d position) {
  return Vector3d::dotProduct(position - point, normal) >= 0.0f;
}
