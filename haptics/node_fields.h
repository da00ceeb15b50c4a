#pragma once
// Reading a node's deformed sphere from the servo tick. The simulation thread
// rewrites every node's deformed position under the model's positionsMutex,
// so the tick reads it under that lock too, for the moment of one read.
#include <mutex>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace haptics {

inline Vector3d deformedPositionOf(const ElasticNetworkModel& model, const Atom& node) {
  std::lock_guard<std::mutex> hold(model.positionsMutex);
  return node.deformedPosition;
}

// p pushed out onto the node's contact sphere about its deformed position.
inline Vector3d constrainToDeformedSphere(const ElasticNetworkModel& model, const Atom& node, Vector3d p) {
  std::lock_guard<std::mutex> hold(model.positionsMutex);
  return node.constrainPointToSphereDeformed(p);
}

}  // namespace haptics
