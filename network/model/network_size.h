#pragma once
// A network of fewer than three nodes has no non-rigid mode (3N-6 <= 0).
#include "network/model/elastic_network_model.h"

namespace network {

constexpr int kMinimumNodesForModes = 3;

// True, after a console line naming the refused operation, when the model's
// network is too small for its modes; nothing of size 3N-6 may then be made.
bool refuseTooSmallNetwork(const ElasticNetworkModel& model, const char* operation);

}  // namespace network
