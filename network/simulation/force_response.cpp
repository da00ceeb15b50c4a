// The live force, the simulation step and the undo of a kept force.
//
// A step copies once, under forceMutex, everything the servo and UI threads
// may change while it runs (the live force, the model-wide mode selection, the
// touched node's stored selection and forces); it then works on the
// displacement arrays, which only lock holders touch. Push-state moves are
// compare-and-exchange, so a release (1 -> 2) or a new contact (3 -> 0) that
// the servo stores meanwhile is never overwritten.
#include <algorithm>
#include <cstddef>
#include <mutex>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/model/node_access.h"
#include "network/simulation/mode_set.h"
#include "network/simulation/push_states.h"
#include "platform/console/console.h"

namespace {

enum class ResponseForm { None, ResponseMatrix, Modal };

ResponseForm responseForm(const ElasticNetworkModel& model) {
  if (model.loadResult == LoadResultResponseMatrix)
    return model.allModes ? ResponseForm::ResponseMatrix : ResponseForm::Modal;
  if (model.loadResult == LoadResultModal) return ResponseForm::Modal;
  return ResponseForm::None;
}

// The response of G on node i through the mode set, in forceDisplacement.
void respond(ElasticNetworkModel& model, const network::ModeSet& modes, const double G[3], int node) {
  double* out = model.forceDisplacement.get();
  switch (modes.kind) {
    case network::ModeSet::AllModes:
      model.responseMatrixResponse(G, node, out);
      return;
    case network::ModeSet::FirstModes:
      model.modalResponse(G, node, modes.count, nullptr, out);
      return;
    case network::ModeSet::ListedModes:
      model.modalResponse(G, node, modes.count, modes.modes, out);
      return;
    case network::ModeSet::Nothing:
      std::fill(out, out + model.threeN, 0.0);
      return;
  }
}

bool usesModes(const network::ModeSet& modes) {
  return modes.kind == network::ModeSet::FirstModes || modes.kind == network::ModeSet::ListedModes;
}

void copyIntoBase(ElasticNetworkModel& model) {
  std::copy(model.displacement.get(), model.displacement.get() + model.threeN, model.baseDisplacement.get());
}

// Takes a kept force's response out of the total; the result is the new base.
void removeKeptForce(ElasticNetworkModel& model, const network::ModeSet& modes, Vector3d kept, int node) {
  const double G[3] = {kept.x, kept.y, kept.z};
  respond(model, modes, G, node);
  for (int j = 0; j < model.threeN; ++j) model.displacement[j] -= model.forceDisplacement[j];
  copyIntoBase(model);
}

// What a step or an undo needs of the shared state, copied in one go.
struct StepInput {
  int node = -1;
  double liveForce[3] = {};
  network::ModeSet liveModes;
  network::ModeSet keptModes;
  Vector3d keptForce;
  bool hasForce = false;            // hapticForce and savedForce both non-zero
  bool releasedBeforeStep = false;  // released before a step took the contact
};

bool arraysReady(const ElasticNetworkModel& model) {
  return !model.nodes.empty() && model.displacement != nullptr && model.baseDisplacement != nullptr &&
         model.forceDisplacement != nullptr;
}

// Under forceMutex.
void copyNodeSelection(const ElasticNetworkModel& model, const Atom& atom, ResponseForm form, StepInput& in) {
  in.keptModes =
      network::storedModeSet(atom.stateArray, form == ResponseForm::ResponseMatrix, model.totalMaxModes);
  in.keptForce = atom.oldKcalForce;
  in.hasForce = atom.hasForce();
}

}  // namespace

void ElasticNetworkModel::applyForce(Vector3d force, int node) {
  Atom* atom = network::nodeAt(*this, node);
  if (atom == nullptr) return;
  {
    MutexLock hold(forceMutex);
    if (forceCoordIndex >= 0 && forceCoordIndex / 3 != node) leaveTouchedNode();
    forceCoordIndex = 3 * node;
    // Newtons to kcal/mol/A first, then the haptic scale, in that order, so
    // the live force is the same to the bit wherever it is computed.
    scaledForce[0] = -(double(force.x) * kcalPerNewton * hapticScale);
    scaledForce[1] = -(double(force.y) * kcalPerNewton * hapticScale);
    scaledForce[2] = -(double(force.z) * kcalPerNewton * hapticScale);
    atom->appliedForce = Vector3d(static_cast<float>(scaledForce[0]), static_cast<float>(scaledForce[1]),
                                  static_cast<float>(scaledForce[2]));
  }
  const PositionHandover::Reader set(deformedPositions);
  if (node >= set.size()) return;
  MutexLock hold(positionsMutex);
  atom->deformedPosition = set[node];
}

// The live force moves to another node. A release of the node it leaves that
// no step has seen yet is completed here, or it would be lost: the node keeps
// the force, or, when the step had not even taken its contact, goes idle with
// what it kept before.
void ElasticNetworkModel::leaveTouchedNode() {
  Atom* previous = network::nodeAt(*this, forceCoordIndex / 3);
  if (previous == nullptr) return;
  if (releaseAwaitingStep == previous->index) {
    releaseAwaitingStep = -1;
    network::abandonPush(*previous);
  }
  network::keepReleasedForce(*previous, scaledForce.get());
}

void ElasticNetworkModel::addForceVector(Vector3d force) {
  for (Atom* atom : getContactList()) applyForce(force, atom->index);
}

bool ElasticNetworkModel::simulate() {
  if (!networkLoaded || !arraysReady(*this)) return false;
  SimulationLock::Step step(simulationLock);
  if (!step.held()) return false;
  const ResponseForm form = responseForm(*this);
  StepInput in;
  Atom* atom = nullptr;
  int state;
  {
    MutexLock hold(forceMutex);
    if (forceCoordIndex < 0) return false;
    in.node = forceCoordIndex / 3;
    atom = network::nodeAt(*this, in.node);
    if (atom == nullptr || form == ResponseForm::None) return false;
    std::copy(scaledForce.get(), scaledForce.get() + 3, in.liveForce);
    in.liveModes = form == ResponseForm::ResponseMatrix
                       ? network::ModeSet{network::ModeSet::AllModes}
                       : network::selectedModeSet(modeSelectState, amountSelected, modeArray, totalMaxModes);
    copyNodeSelection(*this, *atom, form, in);
    in.releasedBeforeStep = releaseAwaitingStep == in.node;
    // Read with the live force: a release is kept with the force it was
    // released with.
    state = atom->simulationState.load();
  }

  // The contact is claimed before the base is rebuilt around it: a contact
  // the servo has abandoned meanwhile keeps its node's force as it was, and
  // the live force must not go onto a node the step no longer owns.
  if (state == SimStateNewContact && atom->simulationState.compare_exchange_strong(state, SimStatePushing)) {
    const bool keepsForce = loadResult == LoadResultResponseMatrix ? !in.keptForce.isZero() : in.hasForce;
    if (keepsForce)
      removeKeptForce(*this, in.keptModes, in.keptForce, in.node);
    else
      copyIntoBase(*this);
    state = SimStatePushing;
  }
  // A released node keeps the response of the very force it keeps, not that
  // of the force an earlier step saw.
  if (state == SimStatePushing || state == SimStateReleased) {
    respond(*this, in.liveModes, in.liveForce, in.node);
    for (int j = 0; j < threeN; ++j) displacement[j] = baseDisplacement[j] + forceDisplacement[j];
  }
  if (in.releasedBeforeStep) {
    // The release that waited for this step's push.
    MutexLock hold(forceMutex);
    if (releaseAwaitingStep == in.node) releaseAwaitingStep = -1;
    int pushing = SimStatePushing;
    if (atom->simulationState.compare_exchange_strong(pushing, SimStateReleased))
      network::keepReleasedForce(*atom, in.liveForce);
  } else if (state == SimStateReleased) {
    MutexLock hold(forceMutex);
    network::keepReleasedForce(*atom, in.liveForce);
  }
  return state == SimStatePushing || state == SimStateReleased || in.releasedBeforeStep;
}

void ElasticNetworkModel::applyZeroForce(int node) {
  Atom* atom = network::nodeAt(*this, node);
  if (atom == nullptr || !arraysReady(*this)) return;
  SimulationLock::Change change(simulationLock);
  const bool responseMatrixForm = loadResult == LoadResultResponseMatrix;
  StepInput in;
  {
    MutexLock hold(forceMutex);
    copyNodeSelection(*this, *atom, responseMatrixForm ? ResponseForm::ResponseMatrix : ResponseForm::Modal,
                      in);
  }
  if (responseMatrixForm) console::line() << "removing force from simulation";
  if (usesModes(in.keptModes)) {
    console::Line line;
    line << "first click in method 2 using modes 1-" << in.keptModes.count;
    if (in.keptModes.kind == network::ModeSet::FirstModes) line << "on atom: " << node;
  }
  removeKeptForce(*this, in.keptModes, in.keptForce, node);
  MutexLock hold(forceMutex);
  atom->oldKcalForce = Vector3d();
  // Pushing ends here; a push the servo has just begun (new contact) or ended
  // (released) on this node stays for the step to see.
  int pushing = SimStatePushing;
  atom->simulationState.compare_exchange_strong(pushing, SimStateIdle);
}

void ElasticNetworkModel::keepForceOnNode(int node, Vector3d force, const int* stateArray) {
  Atom* atom = network::nodeAt(*this, node);
  if (atom == nullptr) return;
  SimulationLock::Change change(simulationLock);
  const ResponseForm form = responseForm(*this);
  if (form != ResponseForm::None && arraysReady(*this)) {
    StepInput in;
    {
      MutexLock hold(forceMutex);
      copyNodeSelection(*this, *atom, form, in);
    }
    // The earlier kept force's response is in the total exactly while the
    // node keeps its value.
    if (!in.keptForce.isZero())
      removeKeptForce(*this, in.keptModes, in.keptForce, node);
    else
      copyIntoBase(*this);
    const double G[3] = {force.x, force.y, force.z};
    respond(*this, network::storedModeSet(stateArray, form == ResponseForm::ResponseMatrix, totalMaxModes), G, node);
    for (int j = 0; j < threeN; ++j) displacement[j] = baseDisplacement[j] + forceDisplacement[j];
  }
  MutexLock hold(forceMutex);
  std::copy(stateArray, stateArray + SuperAtom::kStateArraySize, atom->stateArray);
  atom->oldKcalForce = force;
  atom->simulationState = SimStateIdle;
}
