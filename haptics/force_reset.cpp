// "Clear All Forces" (and switching save-forces off): every node's pushed
// force is taken off, the contact list emptied and the deformation cleared.
//
// Runs on the UI thread while the servo ticks and the simulation steps. It
// takes the simulation lock (waiting for a running step, never for a servo
// tick) so no step sees the forces half cleared, and tickMutex only for the
// few fields of the tick it resets; the tick then finds its current atom gone
// and lets the contact go.
#include <mutex>

#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/push_states.h"

namespace {

constexpr float kDecayStep = 0.005f;
constexpr float kClearedBelow = 0.3f;  // squared newtons

}  // namespace

void NovintHaptics::resetAllForces() {
  ElasticNetworkModel* model = modelForUi();
  if (model == nullptr || model->nodes.empty()) return;
  SimulationLock::Change noStep(model->simulationLock);
  // The pass over the nodes changes only their force fields, each under the
  // model's force lock for a few copies, so a tick never waits for it.
  bool anyCleared = false;
  for (int i = 0; i < model->amountOfAtoms; ++i)
    if (model->nodes[i] != nullptr && decayNodeForce(*model, *model->nodes[i])) anyCleared = true;
  model->deselectAll();
  model->zeroForces();
  MutexLock lock(tickMutex);
  scp = cursorWorld = posWorld;
  if (!anyCleared) return;
  releasing = false;
  for (int a = 0; a < 3; ++a) smoothedForce[a] = deviceForce[a] = 0.0;
  currentAtom = nullptr;
}

bool NovintHaptics::decayNodeForce(ElasticNetworkModel& model, Atom& node) {
  Vector3d s;
  {
    auto hold = model.lockForces();
    s = node.savedForce;
  }
  // Each axis steps against its own sign; an axis without force does not
  // step at all.
  float decayStep[3];
  for (unsigned a = 0; a < 3; ++a) decayStep[a] = s[a] > 0.0f ? -kDecayStep : (s[a] < 0.0f ? kDecayStep : 0.0f);
  model.applyForce(s, node.index);
  const float q = s.sizeSqr();
  const Vector3d F(static_cast<float>(s.x + decayStep[0] * static_cast<double>(q)),
                   static_cast<float>(s.y + decayStep[1] * static_cast<double>(q)),
                   static_cast<float>(s.z + decayStep[2] * static_cast<double>(q)));
  const bool cleared = q < kClearedBelow;
  {
    auto hold = model.lockForces();
    node.hapticForce = node.savedForce = cleared ? Vector3d() : F;
    node.forceMagnitude = cleared ? 0.0f : q;
    if (cleared) node.appliedForce = Vector3d();
    // The deformation goes with zeroForces, so the force the node kept goes
    // too: a later push or undo must not take out a response that is no
    // longer there, and no node is left pushing to bring it back.
    node.oldKcalForce = Vector3d();
  }
  network::abandonPush(node);
  return cleared;
}
