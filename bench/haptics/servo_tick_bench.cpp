// Cost of one servo tick (ContactCB with the simulated Falcon, stepped by
// hand: tool position and buttons in, the interaction, force out) against
// the 1 ms budget of a 1 kHz servo loop, for the node counts of 3MHT and
// 3O21 (C-alpha coordinates of the PDB files) and a synthetic network of
// about 5000 nodes. Three probe states: free (the contact search passes over
// every node and misses), touching (friction proxy, no search) and pulling
// (the pull puts its force into the model each tick). Each is timed alone
// and with the simulation thread stepping the model (modal form, 20 modes),
// as in the program, where the tick meets the lock on the positions that
// each pass of that thread rewrites.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gl_context.h"
#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "molecule/scene_units.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/simulation_thread.h"
#include "pdb_nodes.h"
#include "tests/support/chain_model.h"
#include "platform/console/console.h"
#include "platform/hdal/simulated_device.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kModes = 20;
constexpr int kTicks = 20000;
constexpr double kBudgetMicroseconds = 1000.0;
constexpr int kPullButton = 4;

// Scene units, centred.
std::vector<Vector3d> pdbPositions(const std::string& path) {
  std::vector<Vector3d> out;
  for (const testdata::PdbNode& n : testdata::readPdbNodes(path))
    out.emplace_back(static_cast<float>(n.x * kSceneUnitsPerAngstrom),
                     static_cast<float>(n.y * kSceneUnitsPerAngstrom),
                     static_cast<float>(n.z * kSceneUnitsPerAngstrom));
  return out;
}

// A compact block on a 3.8 A lattice.
std::vector<Vector3d> latticePositions(int count) {
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
  std::vector<Vector3d> out;
  for (int i = 0; static_cast<int>(out.size()) < count; ++i)
    out.emplace_back(static_cast<float>(38.0 * (i % side)), static_cast<float>(38.0 * (i / side % side)),
                     static_cast<float>(38.0 * (i / (side * side))));
  return out;
}

std::unique_ptr<ElasticNetworkModel> modalModel(std::vector<Vector3d> positions) {
  Vector3d centre;
  for (const Vector3d& p : positions) centre = centre + p / static_cast<float>(positions.size());
  for (Vector3d& p : positions) p = p - centre;
  auto model = testchain::makeChainModel(positions);
  const std::size_t n = static_cast<std::size_t>(model->threeN);
  model->modeVectors = std::make_unique_for_overwrite<double[]>(kModes * n);
  for (std::size_t i = 0; i < kModes * n; ++i) model->modeVectors[i] = ((i * 7919) % 200 - 100) / 1000.0;
  model->modeCompliance = std::make_unique_for_overwrite<double[]>(model->modeCount);
  for (int k = 0; k < model->modeCount; ++k) model->modeCompliance[k] = 1.0 / (1.0 + k);
  model->modeCoefficients = std::make_unique<double[]>(kModes);
  model->totalMaxModes = model->amountSelected = kModes;
  model->modeSelectState = SimModeSlider;
  model->allModes = false;
  model->loadResult = LoadResultModal;
  model->kcalPerNewton = model->hapticScale = 1.0;
  model->networkLoaded = true;
  model->setupDone = true;
  model->updateDeformables();
  model->simulationEnabled = true;
  return model;
}

struct Timing {
  double mean = 0.0;
  double p99 = 0.0;
  double max = 0.0;
  double servoTime = 0.0;  // the tick's own measure of its work, mean
};

Timing timeTicks(NovintHaptics& device) {
  std::vector<double> ticks;
  ticks.reserve(kTicks);
  double servoTime = 0.0;
  for (int i = 0; i < kTicks; ++i) {
    const auto start = Clock::now();
    hdal::sim::step();
    ticks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    servoTime += device.getLastFrameTimeNEW();
  }
  Timing t;
  for (double d : ticks) {
    t.mean += d / kTicks;
    t.max = std::max(t.max, d);
  }
  auto p99 = ticks.begin() + kTicks * 99 / 100;
  std::nth_element(ticks.begin(), p99, ticks.end());
  t.p99 = *p99;
  t.servoTime = servoTime / kTicks * 1e6;
  return t;
}

// The tool rests at the device origin, world (0, 0, 15); the molecule is
// moved so that this point lands where the probe state needs it.
void placeMolecule(NovintHaptics& device, const Vector3d& toolInMoleculeSpace) {
  device.setTranslationVector(-toolInMoleculeSpace.x, -toolInMoleculeSpace.y, 15.0f - toolInMoleculeSpace.z);
}

void benchNetwork(const char* name, std::vector<Vector3d> positions, bool simulating) {
  if (positions.size() < 3) {
    std::printf("%-10s no nodes (file missing?)\n", name);
    return;
  }
  auto model = modalModel(std::move(positions));
  std::vector<Atom*> noAtoms;
  hdal::sim::reset();
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  hdal::sim::setManualStepping(true);
  NovintHaptics device(noAtoms, 1280.0f, 1024.0f, nullptr, nullptr, nullptr, nullptr);
  device.initHD();
  device.addElasticNetworkInfo(model.get());
  device.setCameraZoom(266.0f);
  device.setReconfiguringMolecule(1);
  hdal::sim::setToolPosition(0.0, 0.0, 0.0);

  globalPointerForXRKAccessedBySimThread = model.get();
  runningXRK = true;
  SimulationThread simulation;
  if (simulating) simulation.start();

  // Free: above the whole molecule, so the search misses every node.
  Vector3d top = model->nodes[0]->localPosition;
  for (int i = 0; i < model->amountOfAtoms; ++i) top.z = std::max(top.z, model->nodes[i]->localPosition.z);
  placeMolecule(device, Vector3d(0.0f, 0.0f, top.z + 100.0f));
  hdal::sim::step();
  const Timing free = timeTicks(device);

  // Touching: 5 units into the node nearest the centre, then pulling it.
  const Vector3d target = model->nodes[model->amountOfAtoms / 2]->localPosition;
  placeMolecule(device, target + Vector3d(0.0f, 0.0f, 5.0f));
  hdal::sim::step();
  hdal::sim::step();
  const bool touched = device.getCurrentAtom() != nullptr;
  const Timing touching = timeTicks(device);
  hdal::sim::setButtons(kPullButton);
  const Timing pulling = timeTicks(device);

  simulation.stop();
  globalPointerForXRKAccessedBySimThread = nullptr;
  runningXRK = false;
  device.disableDevice();
  hdal::sim::reset();

  auto row = [&](const char* state, const Timing& t) {
    std::printf("%-10s %6d  %-4s %-9s %9.2f %9.2f %9.1f %12.2f %8.1f%%\n", name, model->amountOfAtoms,
                simulating ? "yes" : "no", state, t.mean, t.p99, t.max, t.servoTime,
                100.0 * t.mean / kBudgetMicroseconds);
  };
  row("free", free);
  row(touched ? "touching" : "no touch", touching);
  row(touched ? "pulling" : "no pull", pulling);
}

}  // namespace

int main() {
  if (!testgl::makeContextCurrent()) std::printf("no GL context: workspace display lists not built\n");
  console::setColourEnabled(false);
  std::printf("one servo tick, %d ticks per row; sim = simulation thread stepping (modal, %d modes)\n", kTicks,
              kModes);
  std::printf("%-10s %6s  %-4s %-9s %9s %9s %9s %12s %9s\n", "network", "nodes", "sim", "probe", "mean_us",
              "p99_us", "max_us", "servoTime_us", "mean/1ms");
  for (bool simulating : {false, true}) {
    benchNetwork("3MHT", pdbPositions(std::string(CORVANE_TEST_DATA_DIR) + "/3MHT.pdb"), simulating);
    benchNetwork("3O21", pdbPositions(std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb"), simulating);
    benchNetwork("synthetic", latticePositions(5000), simulating);
  }
  return 0;
}
