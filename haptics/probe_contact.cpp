// The interaction part of one servo tick: the tool in world and molecule
// space, the button latch, stylus rotation, edge panning and the molecule
// transform, then, by the probe's state, the release ramp, the hold, the
// contact search, touching or pulling. Runs inside ContactCB, which holds
// tickMutex for the whole tick.
#include <mutex>

#include "haptics/molecule_frame.h"
#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/system/clock.h"

namespace {

constexpr int kPullButton = 1;
constexpr int kRotateButton = 2;

}  // namespace

void NovintHaptics::renderElasticNetwork() {
  for (int a = 0; a < 3; ++a) {
    prevSmoothedForce[a] = smoothedForce[a];
    deviceForce[a] = 0.0;
    smoothedForce[a] = 0.0;
  }
  const int code = buttonCode(buttons);
  posWorld = Vector3d(static_cast<float>(appPos[0]), static_cast<float>(appPos[1]), static_cast<float>(appPos[2]));
  posLocal = haptics::toMoleculeSpace(posWorld, moleculeMatrix);
  tickStart = sys::performanceCounter();

  if (enm != nullptr && enm->simulationEnabled && !interact(code)) return;
  servoTime = static_cast<float>(static_cast<double>(sys::performanceCounter() - tickStart) /
                                 static_cast<double>(tickFrequency));
}

bool NovintHaptics::interact(int code) {
  // The pull button latches: letting go during a pull holds the node's
  // force, and the next press only ends the hold.
  if (code == 0 && pulling) waitRelease = true;
  if (code == kPullButton && waitRelease) {
    waitRelease = false;
    pulling = false;
    return false;
  }
  rotateWithStylus(code);
  hapticsTranslate();
  updateMolecule();

  if (status == 0) suppressContact();
  if (releasing) {
    releaseRamp();
    return true;
  }
  if (waitRelease) {
    scp = cursorWorld = posWorld;
    return false;
  }
  // "Clear All Forces" on the UI thread drops the current atom between two
  // ticks and leaves the contact flags standing.
  if (toolInContact && currentAtom == nullptr) dropLostContact();
  if (!toolInContact) {
    searchContact();
    return true;
  }
  if (!enm->setupDone || code != kPullButton) {
    setForce(posLocal, false);
    return true;
  }
  startPull();
  if (simulateMode)
    pullAtom();
  else
    setForce(posLocal, false);
  return true;
}

void NovintHaptics::rotateWithStylus(int code) {
  if (!translates) return;
  if (code == kRotateButton || (code == kPullButton && !simulateMode)) {
    const int x = static_cast<int>(screenPos[0]);
    const int y = static_cast<int>(viewHeight - screenPos[1]);
    if (!deviceRotating) {
      startRotation(x, y);
      deviceRotating = true;
    } else {
      setDragPoint(x, y);
    }
  } else if (code == 0) {
    deviceRotating = false;
  }
}

void NovintHaptics::suppressContact() {
  scp = cursorWorld = posWorld;
  toolInContact = false;
  if (currentAtom == nullptr) return;
  {
    auto hold = enm->lockForces();
    currentAtom->savedForce = currentAtom->hapticForce;
  }
  if (saveForces) currentAtom = nullptr;
}

void NovintHaptics::searchContact() {
  bool hit = false;
  Atom* atom = enm->collisionCheck(posLocal, hit);
  currentAtom = atom;
  if (!hit || atom == nullptr) {
    scp = cursorWorld = posWorld;
    contactState = -1;
    currentAtom = nullptr;
    return;
  }
  toolInContact = true;
  contactState = 1;
  constrainedPoint = enm->anchorOnDeformedSphere(*atom, posLocal);  // the pull's anchor
  cursorLocal = proxy = constrainedPoint;
  atom->inContact = true;
  leashAnchorSet = false;
  scp = haptics::toWorldSpace(constrainedPoint, moleculeMatrix);
}

void NovintHaptics::dropLostContact() {
  toolInContact = false;
  contactState = -1;
  leashAnchorSet = false;
  scp = cursorWorld = posWorld;
}
