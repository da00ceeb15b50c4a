#pragma once
// Checked access to the model's nodes, for the force and mode operations.
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace network {

inline Atom* nodeAt(const ElasticNetworkModel& model, int node) {
  if (model.nodes.empty() || node < 0 || node >= model.amountOfAtoms) return nullptr;
  return model.nodes[node];
}

// The node under the live force; with no live force (-1), and before the
// first push, node 0.
inline Atom* touchedNode(const ElasticNetworkModel& model) REQUIRES(model.forceMutex) {
  return nodeAt(model, model.forceCoordIndex / 3);
}

// The node a live force is on; null when none is (-1 after a clear or a
// restore), so a change of the mode set leaves every node's kept selection
// alone then.
inline Atom* liveForceNode(const ElasticNetworkModel& model) REQUIRES(model.forceMutex) {
  return model.forceCoordIndex < 0 ? nullptr : touchedNode(model);
}

}  // namespace network
