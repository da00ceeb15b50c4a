/*
 * Collects the trace nodes and measures the gaps between neighbours; calcDistances uses the
 * positions at the time of the call, so nodes added later need another run.
 */
#include "molecule/backbone.h"

#include <utility>

#include "molecule/scene_units.h"

BackboneData::BackboneData(const Vector3d& position, const std::string& chainID)
    : position(position), chainID(chainID) {}

void Backbone::addCoord(Vector3d position, std::string chainID) {
  nodes.emplace_back(position, std::move(chainID));
}

void Backbone::subtractVectorFromLocalPosition(Vector3d c) {
  for (BackboneData& node : nodes) node.position = node.position - c;
}

void Backbone::calcDistances() {
  const float scene = static_cast<float>(kSceneUnitsPerAngstrom);
  // Written as i + 1 < size() because size() - 1 would wrap on an empty trace. The last node keeps
  // its distance.
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    nodes[i].distance = (nodes[i + 1].position / scene - nodes[i].position / scene).size();
}
