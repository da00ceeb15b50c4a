#pragma once
// A six-node network with a hand-filled response matrix, set up as the view
// leaves a model once it is ready to be pulled: response-matrix form,
// all modes selected, kcalPerNewton x hapticScale = 1, setupDone and simulationEnabled set. A
// force on node i moves node j along the same axis by 0.5^(|i - j| + 1) A
// per kcal/mol/A, so every response is exact in binary.
//
// Nodes (scene units, contact spheres of radius 12 that do not overlap):
// 0 (-50, 0, 0), 1 (-25, 0, 0), 2 (0, 0, 0), 3 (25, 0, 0), 4 (50, 0, 0),
// 5 (0, 25, 0).
#include <memory>
#include <vector>

#include "network/model/elastic_network_model.h"

namespace touchtest {

std::unique_ptr<ElasticNetworkModel> makeTouchModel();

// The displacement (A) that the live force of node i alone gives.
std::vector<double> responseOf(const ElasticNetworkModel& model, int node, const double force[3]);
std::vector<double> displacementOf(const ElasticNetworkModel& model);

// One pass of the simulation thread.
void simulationPass(ElasticNetworkModel& model);

}  // namespace touchtest
