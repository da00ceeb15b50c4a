// A kept force of a session put back on its node. The node is left as a live
// push and release leave it: selected, in the contact list, idle, keeping the
// force with the record's mode selection, and holding the device force that
// pull was (newtons, savedForce being what the export prints). The response
// is computed with the record's own selection, the one an undo takes out.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <mutex>

#include "molecule/atom.h"
#include "network/export/applied_force_record.h"
#include "network/model/elastic_network_model.h"
#include "network/model/node_access.h"
#include "platform/console/console.h"

namespace {

// The record's mode selection as the force is kept: a count of the first
// modes beyond those the network holds becomes the count the response uses,
// so that the export and the next save tell what it was made of.
std::array<int, SuperAtom::kStateArraySize> usedSelection(const AppliedForceRecord& record, int modesKept) {
  std::array<int, SuperAtom::kStateArraySize> selection;
  std::copy(std::begin(record.stateArray), std::end(record.stateArray), selection.begin());
  if (selection[0] == SimModeSlider || selection[0] == SimModeMaximum)
    selection[1] = std::min(selection[1], std::max(modesKept, 0));
  return selection;
}

}  // namespace

void ElasticNetworkModel::applyNonScaleForce(Vector3d force, int node) {
  Atom* atom = network::nodeAt(*this, node);
  if (atom == nullptr) return;
  {
    MutexLock hold(forceMutex);
    if (forceCoordIndex >= 0 && forceCoordIndex / 3 != node) leaveTouchedNode();
    forceCoordIndex = 3 * node;
    for (unsigned a = 0; a < 3; ++a) scaledForce[a] = force[a];
    atom->appliedForce = force;
  }
  const PositionHandover::Reader positions(deformedPositions);
  if (node < positions.size()) {
    MutexLock hold(positionsMutex);
    atom->deformedPosition = positions[node];
  }
}

bool ElasticNetworkModel::restoreAppliedForce(const AppliedForceRecord& record) {
  Atom* node = network::nodeAt(*this, record.index);
  const Vector3d force(record.force[0], record.force[1], record.force[2]);
  // A live pull of F newtons is the model force -(F x kcalPerNewton x hapticScale).
  const double perNewton = kcalPerNewton * hapticScale;
  if (node == nullptr || !std::isfinite(force.sizeSqr()) || !(perNewton > 0.0) || !std::isfinite(perNewton)) {
    console::line(console::Warning) << "saved force on node " << record.index << " not restored: "
                                    << (node == nullptr ? "the network has no such node"
                                                        : "no calibrated force scale or no finite force");
    return false;
  }
  const Vector3d newtons(static_cast<float>(-force.x / perNewton), static_cast<float>(-force.y / perNewton),
                         static_cast<float>(-force.z / perNewton));
  // One change for the whole restore: no step sees the force half placed.
  SimulationLock::Change noStep(simulationLock);
  Vector3d anchor;
  {
    MutexLock hold(positionsMutex);
    anchor = node->deformedPosition;
  }
  {
    MutexLock hold(forceMutex);
    node->selected = true;
    node->initialPosition = anchor;
    node->hapticForce = node->savedForce = newtons;
    node->forceMagnitude = record.forceMagnitude;
    node->eqForce = record.eqForce;
  }
  node->simulationState = SimStateNewContact;
  addAtomToList(node);
  applyNonScaleForce(force, record.index);
  console::line() << "atom: " << record.index << " " << node->simulationState.load();
  keepForceOnNode(record.index, force, usedSelection(record, totalMaxModes).data());
  {
    MutexLock hold(forceMutex);
    std::fill_n(scaledForce.get(), 3, 0.0);
    forceCoordIndex = -1;
  }
  // The probe has let go, as at the end of a live pull.
  node->inContact = false;
  listNeedsUpdate = true;
  return true;
}
