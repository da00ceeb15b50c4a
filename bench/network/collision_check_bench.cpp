// Servo-side cost of the probe hit test, collisionCheck, per call: one pass
// over the published positions and contact reaches with the probe missing
// every node, which is what every tick of a probe moving freely pays.
// Measured alone and while the simulation thread steps and publishes new
// sets, which the hit test never waits for; "p99_us" is the call time that
// 99 in 100 calls stay within (single calls include scheduling noise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "hand_model.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/simulation_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<ElasticNetworkModel> modalNetwork(int nodes) {
  auto model = testnet::makeHandModel({nodes, 20, 38.0, false});
  model->updateDeformables();
  return model;
}

void timeCollisionChecks(benchmark::State& state, ElasticNetworkModel& model) {
  const Vector3d probe(0.0f, 100.0f, 0.0f);
  std::vector<double> calls;
  calls.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = Clock::now();
    bool hit = false;
    benchmark::DoNotOptimize(model.collisionCheck(probe, hit));
    if (calls.size() < calls.capacity())
      calls.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["nodes"] = static_cast<double>(model.amountOfAtoms);
  if (calls.empty()) return;
  auto p99 = calls.begin() + static_cast<std::ptrdiff_t>(calls.size() * 99 / 100);
  std::nth_element(calls.begin(), p99, calls.end());
  state.counters["p99_us"] = *p99;
}

void CollisionCheckAlone(benchmark::State& state) {
  auto model = modalNetwork(static_cast<int>(state.range(0)));
  timeCollisionChecks(state, *model);
}

void CollisionCheckWhileSimulating(benchmark::State& state) {
  auto model = modalNetwork(static_cast<int>(state.range(0)));
  model->applyForce(Vector3d(1.0f, 0.0f, 0.0f), 0);
  model->nodes[0]->simulationState = SimStatePushing;
  model->setInit();
  globalPointerForXRKAccessedBySimThread = model.get();
  runningXRK = true;
  {
    SimulationThread simulation;
    simulation.start();
    timeCollisionChecks(state, *model);
  }
  globalPointerForXRKAccessedBySimThread = nullptr;
  runningXRK = false;
}

// The publisher's pass: the deformed positions and reaches of every node,
// then the nodes' own copies, a few nodes per hold of the positions lock.
void UpdateDeformables(benchmark::State& state) {
  auto model = modalNetwork(static_cast<int>(state.range(0)));
  for (auto _ : state) model->updateDeformables();
}

BENCHMARK(UpdateDeformables)->Arg(350)->Arg(1500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollisionCheckAlone)->Arg(350)->Arg(1500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CollisionCheckWhileSimulating)->Arg(350)->Arg(1500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
