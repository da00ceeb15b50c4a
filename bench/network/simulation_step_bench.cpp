// Simulation steps per second (one simulate and one updateDeformables, as a
// pass of the simulation thread) in the response-matrix form and the modal
// form, at the node counts of 3MHT (352) and 3O21 (1491) and for a
// synthetic network of 3000 nodes. The arrays are synthetic: step time does
// not depend on their values. The modal form is timed with 20 modes, with
// the count the mode budget's timing search accepts on this machine, and
// with every non-rigid mode.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "molecule/sim_state.h"
#include "network/model/elastic_network_model.h"
#include "platform/ui/progress.h"
#include "tests/support/chain_model.h"

namespace {

using Clock = std::chrono::steady_clock;

// N nodes on a random walk with 3.8 A steps, in scene units.
std::unique_ptr<ElasticNetworkModel> syntheticNetwork(int nodes) {
  std::mt19937 generator(7);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<Vector3d> positions;
  double p[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < nodes; ++i) {
    double d[3] = {step(generator), step(generator), step(generator)};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int a = 0; a < 3; ++a) p[a] += 38.0 * d[a] / length;
    positions.emplace_back(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
  }
  return testchain::makeChainModel(positions);
}

// Random rows scaled to about unit length, compliances of a spectrum, and a
// dense response matrix.
void fillResponseArrays(ElasticNetworkModel& model) {
  const std::size_t n = static_cast<std::size_t>(model.threeN);
  const std::size_t m = static_cast<std::size_t>(model.modeCount);
  std::mt19937 generator(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  const double scale = 1.0 / std::sqrt(static_cast<double>(n) / 3.0);
  model.modeVectors = std::make_unique_for_overwrite<double[]>(m * n);
  for (std::size_t i = 0; i < m * n; ++i) model.modeVectors[i] = value(generator) * scale;
  model.modeCompliance = std::make_unique_for_overwrite<double[]>(m);
  for (std::size_t k = 0; k < m; ++k) model.modeCompliance[k] = 1.0 / (1.0 + static_cast<double>(k));
  model.modeCoefficients = std::make_unique<double[]>(m);
  model.responseMatrix = std::make_unique_for_overwrite<double[]>(n * n);
  for (std::size_t i = 0; i < n * n; ++i) model.responseMatrix[i] = value(generator) * 1e-3;
  model.totalMaxModes = static_cast<int>(m);
  model.kcalPerNewton = 1.0;
  model.hapticScale = 1.0;
  model.networkLoaded = true;
}

// Node 0 pushed with a steady force: every step applies the live force.
void pushNodeZero(ElasticNetworkModel& model) {
  model.applyForce(Vector3d(0.5f, -0.25f, 1.0f), 0);
  model.getAtom(0)->simulationState = SimStatePushing;
}

double stepsPerSecond(ElasticNetworkModel& model) {
  long steps = 0;
  const auto start = Clock::now();
  double elapsed = 0.0;
  while (elapsed < 0.5 || steps < 5) {
    model.simulate();
    model.updateDeformables();
    ++steps;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  return static_cast<double>(steps) / elapsed;
}

void modal(ElasticNetworkModel& model, int modes) {
  model.loadResult = LoadResultModal;
  model.allModes = false;
  model.modeSelectState = SimModeSlider;
  model.amountSelected = modes;
}

// The count the timing search accepts here, with the real clock, found on a
// network of the same size that holds no arrays yet.
int searchedModeCount(int nodes) {
  struct NoBar : ui::Progress {
    void setMaximum(int) override {}
    void step() override {}
  } bar;
  auto probe = syntheticNetwork(nodes);
  probe->maxModesByRam = probe->modeCount;
  probe->calcModesAllowed(0, probe->modeCount, bar, false);
  return probe->totalMaxModes;
}

}  // namespace

int main() {
  std::printf("%-10s %6s  %-16s %6s %12s %10s\n", "network", "nodes", "form", "modes", "steps/s", "ms/step");
  const struct {
    const char* label;
    int nodes;
  } networks[] = {{"3MHT size", 352}, {"3O21 size", 1491}, {"synthetic", 3000}};
  for (const auto& network : networks) {
    auto model = syntheticNetwork(network.nodes);
    fillResponseArrays(*model);
    pushNodeZero(*model);
    auto report = [&](const char* form, int modes) {
      const double rate = stepsPerSecond(*model);
      std::printf("%-10s %6d  %-16s %6d %12.1f %10.4f\n", network.label, network.nodes, form, modes, rate,
                  1000.0 / rate);
    };
    model->loadResult = LoadResultResponseMatrix;
    model->allModes = true;
    report("response matrix", model->modeCount);
    for (int modes : {20, model->modeCount}) {
      modal(*model, modes);
      report("modal", modes);
    }
    std::printf("%-10s %6d  the timing search keeps %d of %d modes\n", network.label, network.nodes,
                searchedModeCount(network.nodes), model->modeCount);
  }
  return 0;
}
