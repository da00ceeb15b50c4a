#pragma once
// A model whose nodes are one chain "A" at the given positions (scene units,
// taken as centred), residues numbered from 1, prepared as the view prepares
// the nodes up to the node atoms: drawing records, displacement arrays and
// nodes. Springs, modes and response arrays are left to the caller.
#include <memory>
#include <string>
#include <vector>

#include "math/vector3d.h"
#include "network/model/elastic_network_model.h"

namespace testchain {

std::unique_ptr<ElasticNetworkModel> makeChainModel(const std::vector<Vector3d>& positions,
                                                    const std::string& resName = "ALA");

}  // namespace testchain
