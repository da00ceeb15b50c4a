// Deformed node positions: written by the simulation thread, read by the
// servo's hit test and by drawing. Every write and every read of
// deformedPositions and of the nodes' deformedPosition and camZoom happens
// under positionsMutex, held only for one pass over the nodes, so no reader
// sees a half-written set and the servo never waits for a simulation step.
#include <mutex>

#include "molecule/atom.h"
#include "molecule/scene_units.h"
#include "network/model/elastic_network_model.h"

namespace {

bool holdsNoPositions(const ElasticNetworkModel& model) {
  MutexLock hold(model.positionsMutex);
  return model.deformedPositions.empty();
}

}  // namespace

void ElasticNetworkModel::updateDeformables() {
  if (nodes.empty() || holdsNoPositions(*this) || displacement == nullptr) return;
  // The displacement must not change under us: an undo or a reset holds the
  // simulation lock while it rewrites it.
  const bool ownChange = simulationLock.heldByThisThread();
  SimulationLock::Step step(simulationLock);
  if (!ownChange && !step.held()) return;
  const float zoom = currentZoom.load();
  MutexLock hold(positionsMutex);
  for (int i = 0; i < amountOfAtoms; ++i) {
    Atom* node = nodes[i];
    if (node == nullptr) continue;
    const double* d = displacement.get() + 3 * i;
    const Vector3d& rest = node->localPosition;
    const Vector3d moved(static_cast<float>(rest.x + kSceneUnitsPerAngstrom * d[0]),
                         static_cast<float>(rest.y + kSceneUnitsPerAngstrom * d[1]),
                         static_cast<float>(rest.z + kSceneUnitsPerAngstrom * d[2]));
    node->camZoom = zoom;
    deformedPositions[i] = moved;
    node->deformedPosition = moved;
  }
}

Atom* ElasticNetworkModel::collisionCheck(Vector3d point, bool& hit) {
  MutexLock hold(positionsMutex);
  if (nodes.empty() || deformedPositions.empty()) return nullptr;
  for (int i = 0; i < amountOfAtoms; ++i) {
    Atom* node = nodes[i];
    if (node == nullptr) continue;
    node->deformedPosition = deformedPositions[i];
    if (node->pointToSphereDeformed(point)) {
      hit = true;
      return node;
    }
  }
  return nullptr;
}

Vector3d ElasticNetworkModel::getDeformedPosition(int node) const {
  MutexLock hold(positionsMutex);
  if (deformedPositions.empty() || node < 0 || node >= amountOfAtoms) return Vector3d();
  return deformedPositions[node];
}

void ElasticNetworkModel::copyDeformedPositions(std::vector<Vector3d>& out) const {
  MutexLock hold(positionsMutex);
  if (deformedPositions.empty()) {
    out.clear();
    return;
  }
  out.assign(deformedPositions.begin(), deformedPositions.begin() + amountOfAtoms);
}

Vector3d ElasticNetworkModel::deformedPositionOf(const Atom& node) const {
  MutexLock hold(positionsMutex);
  return node.deformedPosition;
}

Vector3d ElasticNetworkModel::constrainToDeformedSphere(const Atom& node, Vector3d p) const {
  MutexLock hold(positionsMutex);
  return node.constrainPointToSphereDeformed(p);
}

Vector3d ElasticNetworkModel::anchorOnDeformedSphere(Atom& node, Vector3d p) {
  MutexLock hold(positionsMutex);
  const Vector3d onSphere = node.constrainPointToSphereDeformed(p);
  node.initialPosition = node.deformedPosition;
  return onSphere;
}
