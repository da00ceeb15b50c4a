#pragma once
// A live force on one node answered by one simulation step, as the servo and
// the simulation thread give it: the step sums over the mode selection the
// model holds. The model's threads must be stopped.
#include <array>

#include "math/vector3d.h"
#include "network/model/elastic_network_model.h"

namespace testpull {

// The live force in the model's units (kcal/mol/A) that the step answered;
// the response is in the model's forceDisplacement.
std::array<double, 3> pullOnce(ElasticNetworkModel& model, int node, Vector3d newtons);

}  // namespace testpull
