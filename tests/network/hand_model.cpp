/*
 * Builds small networks whose modes, compliances and response matrix are filled by formula, and
 * computes the responses that tests expect from them. makeHandModel lays the nodes along x and
 * sums the modes into the matrix, expectedResponse forms a response from that matrix or from
 * chosen modes, and startPush and release play the two device events that surround a simulate
 * call.
 */
#include "hand_model.h"

#include <cstddef>

#include "molecule/atom.h"
#include "tests/support/chain_model.h"

namespace testnet {
namespace {

// In eighths, between -1 and 1.
double modeValue(int k, int j) { return ((k * 5 + j * 3) % 17 - 8) / 8.0; }

}  // namespace

std::unique_ptr<ElasticNetworkModel> makeHandModel(const HandModelShape& shape) {
  std::vector<Vector3d> positions;
  for (int i = 0; i < shape.nodes; ++i) positions.emplace_back(static_cast<float>(i * shape.nodeSpacing), 0.0f, 0.0f);
  auto model = testchain::makeChainModel(positions);

  const int n = model->threeN;
  const int m = shape.modes;
  model->totalMaxModes = m;
  model->amountSelected = m;
  model->modeSelectState = SimModeMaximum;
  model->modeVectors = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(m) * n);
  model->modeCoefficients = std::make_unique<double[]>(m);
  // Has modeCount entries, zero beyond the first m, so shape.modes must not exceed modeCount.
  model->modeCompliance = std::make_unique<double[]>(model->modeCount);
  for (int k = 0; k < m; ++k) {
    // The compliances run 1, 1/2, 1/4, 1/8 and start again at 1 for k = 4; powers of two keep the
    // products exact.
    model->modeCompliance[k] = 1.0 / (1 << (k % 4));
    for (int j = 0; j < n; ++j) model->modeVectors[k * n + j] = modeValue(k, j);
  }
  model->kcalPerNewton = 1.0;
  model->hapticScale = 1.0;
  model->networkLoaded = true;
  if (!shape.responseMatrix) {
    model->loadResult = LoadResultModal;
    model->allModes = false;
    return model;
  }
  model->responseMatrix = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      double y = 0.0;
      for (int k = 0; k < m; ++k)
        y += model->modeVectors[k * n + r] * model->modeCompliance[k] * model->modeVectors[k * n + c];
      model->responseMatrix[r * n + c] = y;
    }
  model->loadResult = LoadResultResponseMatrix;
  model->allModes = true;
  return model;
}

// With viaMatrix set, modes is ignored, and node 2, for example, reads columns 6 to 8 of each row.
// Otherwise each listed mode is weighted by its projection on G times its compliance, and an empty
// list gives zeros.
std::vector<double> expectedResponse(const ElasticNetworkModel& model, const double G[3], int node,
                                     const std::vector<int>& modes, bool viaMatrix) {
  const int n = model.threeN;
  std::vector<double> out(n, 0.0);
  if (viaMatrix) {
    for (int j = 0; j < n; ++j)
      for (int a = 0; a < 3; ++a) out[j] += model.responseMatrix[j * n + 3 * node + a] * G[a];
    return out;
  }
  for (int k : modes) {
    double c = 0.0;
    for (int a = 0; a < 3; ++a) c += model.modeVectors[k * n + 3 * node + a] * G[a];
    c *= model.modeCompliance[k];
    for (int j = 0; j < n; ++j) out[j] += model.modeVectors[k * n + j] * c;
  }
  return out;
}

std::vector<int> firstModes(int n) {
  std::vector<int> modes;
  for (int k = 0; k < n; ++k) modes.push_back(k);
  return modes;
}

std::vector<double> displacementOf(const ElasticNetworkModel& model) {
  return {model.displacement.get(), model.displacement.get() + model.threeN};
}

std::vector<double> baseOf(const ElasticNetworkModel& model) {
  return {model.baseDisplacement.get(), model.baseDisplacement.get() + model.threeN};
}

std::vector<double> sum(const std::vector<double>& a, const std::vector<double>& b, double bFactor) {
  std::vector<double> out(a.size());
  for (std::size_t j = 0; j < a.size(); ++j) out[j] = a[j] + bFactor * b[j];
  return out;
}

void startPush(ElasticNetworkModel& model, int node, Vector3d newtons) {
  Atom* atom = model.nodes[node];
  model.addAtomToList(atom);
  int idle = SimStateIdle;
  // Only an idle node becomes a new contact; the exchange leaves any other state as it is, so a
  // repeated call does not restart a push.
  atom->simulationState.compare_exchange_strong(idle, SimStateNewContact);
  model.applyForce(newtons, node);
  auto hold = model.lockForces();
  atom->selected = true;
  atom->hapticForce = newtons;
}

void release(ElasticNetworkModel& model, int node) {
  Atom* atom = model.nodes[node];
  {
    // The lock covers only the copy and is let go before releasePush runs.
    auto hold = model.lockForces();
    atom->savedForce = atom->hapticForce;
  }
  model.releasePush(*atom);
}

}  // namespace testnet
