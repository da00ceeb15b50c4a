/*
 * Builds the small elastic network that the touch tests pull on, and gives them the means to
 * predict and read its displacements. The response matrix is filled by formula, so expected values
 * can be worked out by hand.
 */
#include "touch_model.h"

#include <cstdlib>

#include "molecule/sim_state.h"
#include "tests/support/chain_model.h"

namespace touchtest {

std::unique_ptr<ElasticNetworkModel> makeTouchModel() {
  auto model = testchain::makeChainModel(
      {{-50, 0, 0}, {-25, 0, 0}, {0, 0, 0}, {25, 0, 0}, {50, 0, 0}, {0, 25, 0}}, "GLY");

  const int n = model->threeN;
  model->responseMatrix = std::make_unique<double[]>(static_cast<std::size_t>(n) * n);
  // Distance is counted in node indices, not in space: node 5 sits beside node 2 but responds with
  // 1 / (2 << 3) = 1/16. Entries across different axes keep the zero from make_unique.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (r % 3 == c % 3) model->responseMatrix[r * n + c] = 1.0 / (2 << std::abs(r / 3 - c / 3));
  model->kcalPerNewton = 1.0;
  model->hapticScale = 1.0;
  model->loadResult = LoadResultResponseMatrix;
  model->allModes = true;
  model->modeSelectState = SimModeMaximum;  // kept forces come off through Y too
  model->networkLoaded = true;
  model->setupDone = true;
  model->simulationEnabled = true;
  return model;
}

// Sums the three matrix columns of the node: a unit x force on node 2 puts 0.25 in out[3], the x
// of node 1.
std::vector<double> responseOf(const ElasticNetworkModel& model, int node, const double force[3]) {
  const int n = model.threeN;
  std::vector<double> out(n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int a = 0; a < 3; ++a) out[j] += model.responseMatrix[j * n + 3 * node + a] * force[a];
  return out;
}

std::vector<double> displacementOf(const ElasticNetworkModel& model) {
  return {model.displacement.get(), model.displacement.get() + model.threeN};
}

void simulationPass(ElasticNetworkModel& model) {
  model.simulate();
  model.updateDeformables();
}

}  // namespace touchtest
