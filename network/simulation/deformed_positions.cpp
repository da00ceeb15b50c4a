// Deformed node positions: written by the simulation thread, read by the
// servo's hit test and by drawing. The set goes through the handover, so no
// reader sees a half-written set and none waits for the writer. Each pass
// also publishes every node's contact reach at the zoom it copies into the
// nodes, so the hit test reads nothing but the published set. The nodes'
// own deformedPosition and camZoom follow under positionsMutex, a few nodes
// per hold, so a servo reader of one node waits for a few copies at most.
#include <algorithm>
#include <mutex>

#include "molecule/atom.h"
#include "molecule/scene_units.h"
#include "network/model/elastic_network_model.h"

namespace {

// Nodes whose copies the simulation refreshes per hold of positionsMutex.
constexpr int kNodesPerHold = 64;
// Still passes after which the nodes' copies are in step with the set.
constexpr int kPassesToCatchUp = 2;

}  // namespace

void ElasticNetworkModel::updateDeformables() {
  if (nodes.empty() || deformedPositions.empty() || displacement == nullptr) return;
  // The displacement must not change under us: an undo or a reset holds the
  // simulation lock while it rewrites it.
  const bool ownChange = simulationLock.heldByThisThread();
  SimulationLock::Step step(simulationLock);
  if (!ownChange && !step.held()) return;
  const float zoom = currentZoom.load();
  bool moved = false;
  {
    PositionHandover::Writer set(deformedPositions);
    if (!set.valid()) return;
    const int n = std::min(amountOfAtoms, set.size());
    for (int i = 0; i < n; ++i) {
      const Atom* node = nodes[i];
      if (node == nullptr) {
        set.reach(i) = 0.0;
        continue;
      }
      set.reach(i) = SuperAtom::contactReach(zoom, node->radius);
      const double* d = displacement.get() + 3 * i;
      const Vector3d& rest = node->localPosition;
      const Vector3d p(static_cast<float>(rest.x + kSceneUnitsPerAngstrom * d[0]),
                       static_cast<float>(rest.y + kSceneUnitsPerAngstrom * d[1]),
                       static_cast<float>(rest.z + kSceneUnitsPerAngstrom * d[2]));
      if (set[i] == p) continue;
      set[i] = p;
      moved = true;
    }
  }
  // While nothing moves the nodes' copies are left alone, so the servo's
  // reads of the node it touches never meet this pass; they are refreshed
  // while the set moves and for one pass after, since a servo copy from the
  // set before last may land after the refresh of the last move.
  passesSinceMotion = moved ? 0 : std::min(passesSinceMotion + 1, kPassesToCatchUp);
  if (passesSinceMotion == kPassesToCatchUp && zoom == copiedZoom) return;
  copiedZoom = zoom;
  const PositionHandover::Reader set(deformedPositions);
  const int n = std::min(amountOfAtoms, set.size());
  for (int first = 0; first < n; first += kNodesPerHold) {
    MutexLock hold(positionsMutex);
    // Unchanged fields are left alone: the servo reads the node it touches,
    // and a rewrite would take its cache lines from it every pass.
    for (int i = first; i < std::min(n, first + kNodesPerHold); ++i) {
      Atom* node = nodes[i];
      if (node == nullptr) continue;
      if (node->camZoom != zoom) node->camZoom = zoom;
      if (!(node->deformedPosition == set[i])) node->deformedPosition = set[i];
    }
  }
}

Atom* ElasticNetworkModel::collisionCheck(Vector3d point, bool& hit) {
  const PositionHandover::Reader set(deformedPositions);
  const int n = std::min({amountOfAtoms, set.size(), static_cast<int>(nodes.size())});
  const Vector3d* centres = set.begin();
  const double* reach = set.reach();
  int found = 0;
  while (found < n && !SuperAtom::withinReach(point, centres[found], reach[found])) ++found;
  // A missing node has no reach, so it is never found.
  if (found == n) return nullptr;
  Atom* node = nodes[found];
  if (node == nullptr) return nullptr;
  // Only the node hit takes its new position: writing every node's would
  // share cache lines with the simulation's refresh of them.
  MutexLock hold(positionsMutex);
  node->deformedPosition = centres[found];
  hit = true;
  return node;
}

Vector3d ElasticNetworkModel::getDeformedPosition(int node) const {
  if (node < 0 || node >= amountOfAtoms) return Vector3d();
  return deformedPositions.at(node);
}

void ElasticNetworkModel::copyDeformedPositions(std::vector<Vector3d>& out) const {
  const PositionHandover::Reader set(deformedPositions);
  out.assign(set.begin(), set.begin() + std::min(amountOfAtoms, set.size()));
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
