// Deformed node positions: written by the simulation thread, read by the
// servo's hit test and by drawing. Every write and every read of
// deformedPositions and of the nodes' deformedPosition and camZoom happens
// under positionsMutex, held only for one pass over the nodes, so no reader
// sees a half-written set and the servo never waits for a simulation step.
#include <mutex>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

void ElasticNetworkModel::updateDeformables() {
  if (nodes == nullptr || deformedPositions == nullptr || displacement == nullptr) return;
  // The displacement must not change under us: an undo or a reset holds the
  // simulation lock while it rewrites it.
  const bool ownChange = simulationLock.heldByThisThread();
  SimulationLock::Step step(simulationLock);
  if (!ownChange && !step.held()) return;
  const float zoom = currentZoom.load();
  std::lock_guard<std::mutex> hold(positionsMutex);
  for (int i = 0; i < amountOfAtoms; ++i) {
    Atom* node = nodes[i];
    if (node == nullptr) continue;
    const double* d = displacement + 3 * i;
    const Vector3d& rest = node->localPosition;
    const Vector3d moved(static_cast<float>(rest.x + 10.0 * d[0]), static_cast<float>(rest.y + 10.0 * d[1]),
                         static_cast<float>(rest.z + 10.0 * d[2]));
    node->camZoom = zoom;
    deformedPositions[i] = moved;
    node->deformedPosition = moved;
  }
}

Atom* ElasticNetworkModel::collisionCheck(Vector3d point, bool& hit) {
  if (nodes == nullptr || deformedPositions == nullptr) return nullptr;
  std::lock_guard<std::mutex> hold(positionsMutex);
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
  std::lock_guard<std::mutex> hold(positionsMutex);
  if (deformedPositions == nullptr || node < 0 || node >= amountOfAtoms) return Vector3d();
  return deformedPositions[node];
}

void ElasticNetworkModel::copyDeformedPositions(std::vector<Vector3d>& out) const {
  std::lock_guard<std::mutex> hold(positionsMutex);
  if (deformedPositions == nullptr) {
    out.clear();
    return;
  }
  out.assign(deformedPositions, deformedPositions + amountOfAtoms);
}
