#pragma once
// Which nodes lie strictly closer than a cutoff, found through a uniform cell
// grid in O(N x neighbours) instead of testing every pair. The distance is
// the network's own (Vector3d::euclideanDistance), so the result equals the
// all-pairs test exactly.
#include <vector>

#include "math/vector3d.h"

namespace network {

// neighbours[i]: every j != i with positions[i].euclideanDistance(positions[j])
// < cutoff, ascending. A cutoff that is not positive finds none.
std::vector<std::vector<int>> findNeighbours(const std::vector<Vector3d>& positions, float cutoff);

}  // namespace network
