// Pulling a touched node with the pull button held, the leash that steadies
// the hand meanwhile, the end of a contact once the tool leaves the node's
// tangent plane, and the ramp that lets a released node's force die away.
// Runs inside the servo tick (tickMutex held). Node force fields are shared
// with the simulation and UI threads and change under the model's
// forceMutex, taken for the few writes at a time and never across a model
// call that takes it itself.
#include <cmath>
#include <mutex>

#include "haptics/molecule_frame.h"
#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/push_states.h"

namespace {

constexpr double kFilterNew = 0.01;
constexpr double kFilterKept = 0.99;
constexpr double kLeashGain = 0.3;
constexpr double kLeashCatchUpShortfall = 0.35;
// Float on purpose: the ramp's length in ticks follows from float steps
// (71 ticks from 1 N, 870 from 9 N).
constexpr float kReleaseStep = 0.01f;
constexpr float kReleaseEnd = 0.3f;

}  // namespace

void NovintHaptics::startPull() {
  Atom& atom = *currentAtom;
  bool selected;
  {
    auto hold = enm->lockForces();
    selected = atom.selected;
  }
  if (!selected) {
    enm->addAtomToList(&atom);
    {
      auto hold = enm->lockForces();
      atom.selected = true;
    }
    selectionStack.push(atom.index);
  }
  // Only an idle node starts a push; a node whose last push or release the
  // simulation has not taken up yet is left to it.
  int idle = SimStateIdle;
  if (atom.simulationState.compare_exchange_strong(idle, SimStateNewContact)) pulling = true;
}

void NovintHaptics::pullAtom() {
  Atom& atom = *currentAtom;
  cursorLocal = enm->constrainToDeformedSphere(atom, posLocal);
  {
    // The frame copies the arrow's fields under the model's force lock.
    auto hold = enm->lockForces();
    atom.forceRenderMode = false;
  }
  cursorWorld = haptics::toWorldSpace(cursorLocal, moleculeMatrix);

  // m newtons for every deviceScale units the tool is beyond the node's
  // radius from the anchor, toward the tool.
  const Vector3d d = atom.initialPosition - posLocal;
  float m = static_cast<float>((static_cast<double>(d.size()) - atom.radius) / deviceScale);
  const Vector3d n = Vector3d::normalize(d);
  float leash[3] = {0.0f, 0.0f, 0.0f};
  calcForce(leash, posLocal.glFormat(), atom.initialPosition.glFormat());
  const Vector3d leashForce(leash);
  const Vector3d tangential = leashForce - n * Vector3d::dotProduct(n, leashForce);
  if (m > myDeviceParams.forceMax)
    m = myDeviceParams.forceMax;
  else if (m < 0.0f)
    m = 0.0f;
  const float magnitude = static_cast<float>(static_cast<double>(m) * forceScale);
  const Vector3d F = n * magnitude;
  if (!pulling) return;

  enm->applyForce(F, atom.index);
  {
    auto hold = enm->lockForces();
    atom.hapticForce = F;
    atom.forceMagnitude = magnitude;
    atom.setEQForce(forceScale, myDeviceParams.forceMax);
  }
  // The hand feels m itself, not the scaled pull, plus the leash across it.
  const Vector3d felt = tangential + haptics::rotateToWorld(Vector3d::normalize(F) * m, moleculeMatrix);
  const float component[3] = {felt.x, felt.y, felt.z};
  for (int a = 0; a < 3; ++a) {
    smoothedForce[a] = component[a] * kFilterNew + prevSmoothedForce[a] * kFilterKept;
    deviceForce[a] = smoothedForce[a];
  }
}

bool NovintHaptics::calcForce(float out[3], const float position[3], const float*) {
  if (!leashAnchorSet) {
    leashAnchorSet = true;
    for (int a = 0; a < 3; ++a) leashAnchor[a] = position[a];
    return true;
  }
  double d[3];
  double s = 0.0;
  for (int a = 0; a < 3; ++a) {
    d[a] = static_cast<double>(position[a]) - leashAnchor[a];
    s += d[a] * d[a];
  }
  for (int a = 0; a < 3; ++a) out[a] = static_cast<float>(out[a] - kLeashGain * d[a]);
  if (s > leashRadius2) {
    // The anchor catches up to just inside the leash radius.
    const double length = std::sqrt(s);
    const double move = length - leashRadius + kLeashCatchUpShortfall;
    for (int a = 0; a < 3; ++a) leashAnchor[a] = static_cast<float>(leashAnchor[a] + d[a] / length * move);
  }
  return true;
}

void NovintHaptics::releaseConditions(Vector3d& cp, Vector3d& p) {
  const int code = buttonCode(buttons);
  if (contactState != 1 || currentAtom == nullptr) return;
  Atom& atom = *currentAtom;
  sphereCentre = enm->deformedPositionOf(atom);
  surfaceNormal = Vector3d::normalize(cp - sphereCentre);
  if (!pointToPlane(cp, surfaceNormal, p)) return;

  toolInContact = false;
  scp = cursorWorld = posWorld;
  contactState = -1;
  atom.inContact = false;
  bool carriesForce;
  float savedLength;
  {
    auto hold = enm->lockForces();
    atom.savedForce = atom.hapticForce;
    carriesForce = atom.hasForceApplied() || atom.selected;
    savedLength = atom.savedForce.size();
  }
  if (!saveForces) {
    if (carriesForce && code == 0) {
      releaseForce = savedLength;
      releasing = true;
      enm->releasePush(atom);
    }
    return;  // the ramp goes on with currentAtom
  }
  enm->listNeedsUpdate = true;
  if (code == 0) {
    releaseForce = savedLength;
    enm->releasePush(atom);
  }
  currentAtom = nullptr;
  leashAnchorSet = false;
}

void NovintHaptics::releaseRamp() {
  // "Clear All Forces" may have taken the atom meanwhile: nothing to ramp.
  if (currentAtom == nullptr) {
    releasing = false;
    return;
  }
  Atom& atom = *currentAtom;
  cursorWorld = posWorld;
  Vector3d direction;
  {
    auto hold = enm->lockForces();
    direction = Vector3d::normalize(atom.savedForce);
  }
  const Vector3d F = direction * releaseForce;
  releaseForce = static_cast<float>(releaseForce - kReleaseStep);
  enm->applyForce(F, atom.index);
  {
    auto hold = enm->lockForces();
    atom.hapticForce = F;
    atom.forceMagnitude = releaseForce;
  }
  // The decaying force is applied afresh on each step; a new contact or a
  // release that no step has seen yet is left for the step to take first.
  network::claimForReapply(&atom);
  if (releaseForce < kReleaseEnd) endRelease(atom);
}

void NovintHaptics::endRelease(Atom& atom) {
  {
    auto hold = enm->lockForces();
    atom.hapticForce = Vector3d();
    atom.forceMagnitude = 0.0f;
    atom.savedForce = Vector3d();
    atom.appliedForce = Vector3d();
    atom.selected = false;
  }
  releasing = false;
  for (double& f : smoothedForce) f = 0.0;
  enm->applyForce(Vector3d(), atom.index);
  {
    auto hold = enm->lockForces();
    atom.oldKcalForce = Vector3d();
  }
  // One more step puts the zero force in, so the node comes back to where
  // the kept forces alone put it, and leaves the node idle.
  network::reapplyAndKeep(atom);
  enm->removeAtomFromList(atom.index);
  for (double& f : deviceForce) f = 0.0;
  currentAtom = nullptr;
}
