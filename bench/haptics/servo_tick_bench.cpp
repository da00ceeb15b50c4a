// Tail latency of the servo tick (ContactCB with the simulated Falcon,
// stepped on a 1 ms schedule: tool position and buttons in, the interaction,
// force out) and the lateness of each tick start against its slot, for the node counts of 3MHT and
// 3O21 (C-alpha coordinates of the PDB files) and a synthetic network of
// about 5000 nodes. Three probe states: free (the contact search passes over
// every node and misses), touching (friction proxy, no search) and pulling
// (the pull puts its force into the model each tick). Each is timed alone
// and with the simulation thread stepping the model (modal form, 20 modes),
// as in the program, where the tick meets the lock on the positions that
// each pass of that thread rewrites. The pointer row pulls with the
// pointer-driven Falcon instead, its stylus moved by a thread that hands
// over pointer positions at 200 Hz, as the window does while a user drags.
// The stepping thread is scheduled as the program's servo thread is
// (real-time where the system allows it); with --load, 15 busy threads of
// normal priority share the machine.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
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
#include "platform/hdal/pointer_device.h"
#include "platform/hdal/servo_thread_scheduling.h"
#include "platform/hdal/simulated_device.h"
#include "platform/system/thread_priority.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kModes = 20;
constexpr int kDefaultTicks = 3000;
constexpr double kBudgetMicroseconds = 1000.0;
constexpr int kPullButton = 4;
constexpr int kLoadThreads = 15;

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

// Ticks per row; the first argument of the program overrides it.
int ticksPerRow = kDefaultTicks;

struct Timing {
  double p50 = 0.0;
  double p99 = 0.0;
  double p999 = 0.0;
  double max = 0.0;
  double lateP99 = 0.0;  // tick start after its 1 ms slot
  double lateMax = 0.0;
  int overBudget = 0;  // ticks longer than 1 ms
};

double quantile(std::vector<double>& values, double q) {
  auto at = values.begin() + static_cast<std::ptrdiff_t>(q * (values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// Steps the loop on a 1 ms schedule, as the servo thread does, so that the
// tail includes the tick's waits on other threads and the lateness shows how
// far a tick starts after its slot.
Timing timeTicksHere() {
  std::vector<double> ticks(ticksPerRow);
  std::vector<double> lateness(ticksPerRow);
  const auto first = Clock::now();
  for (int i = 0; i < ticksPerRow; ++i) {
    const auto slot = first + std::chrono::microseconds(static_cast<long>(i * kBudgetMicroseconds));
    std::this_thread::sleep_until(slot);
    const auto start = Clock::now();
    hdal::sim::step();
    ticks[i] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    lateness[i] = std::chrono::duration<double, std::micro>(start - slot).count();
  }
  Timing t;
  t.max = *std::max_element(ticks.begin(), ticks.end());
  t.overBudget = static_cast<int>(std::count_if(ticks.begin(), ticks.end(), [](double d) { return d > kBudgetMicroseconds; }));
  t.lateMax = *std::max_element(lateness.begin(), lateness.end());
  t.p50 = quantile(ticks, 0.5);
  t.p99 = quantile(ticks, 0.99);
  t.p999 = quantile(ticks, 0.999);
  t.lateP99 = quantile(lateness, 0.99);
  return t;
}

// What the stepping thread got from the servo's scheduling request.
std::string servoScheduling = "not asked yet";

// The steps run on a thread of their own scheduled as the program's servo
// thread is: threads made later by the bench's main thread (the simulation
// thread, OpenMP's workers) must not take its real-time policy.
Timing timeTicks() {
  Timing t;
  std::thread servo([&t] {
    hdal::prepareServoThread();
    servoScheduling = sys::currentScheduling();
    t = timeTicksHere();
  });
  servo.join();
  return t;
}

double loadAverage() {
  double load = -1.0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1.0;
    std::fclose(f);
  }
  return load;
}

// The tool rests at the device origin, world (0, 0, 15); the molecule is
// moved so that this point lands where the probe state needs it.
void placeMolecule(NovintHaptics& device, const Vector3d& toolInMoleculeSpace) {
  device.setTranslationVector(-toolInMoleculeSpace.x, -toolInMoleculeSpace.y, 15.0f - toolInMoleculeSpace.z);
}

// The device on the backend, stepped by hand, touching the model.
void openDevice(NovintHaptics& device, ElasticNetworkModel& model, hdal::sim::Backend backend) {
  hdal::sim::reset();
  hdal::sim::useBackend(backend);
  hdal::sim::setManualStepping(true);
  device.initHD();
  device.addElasticNetworkInfo(&model);
  device.setCameraZoom(266.0f);
  device.setReconfiguringMolecule(1);
}

void benchNetwork(const char* name, std::vector<Vector3d> positions, bool simulating) {
  if (positions.size() < 3) {
    std::printf("%-10s no nodes (file missing?)\n", name);
    return;
  }
  auto model = modalModel(std::move(positions));
  std::vector<Atom*> noAtoms;
  NovintHaptics device(noAtoms, 1280.0f, 1024.0f, nullptr, nullptr, nullptr, nullptr);
  openDevice(device, *model, hdal::sim::Backend::Simulated);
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
  const Timing free = timeTicks();

  // Touching: 5 units into the node nearest the centre, then pulling it.
  const Vector3d target = model->nodes[model->amountOfAtoms / 2]->localPosition;
  placeMolecule(device, target + Vector3d(0.0f, 0.0f, 5.0f));
  hdal::sim::step();
  hdal::sim::step();
  const bool touched = device.getCurrentAtom() != nullptr;
  const Timing touching = timeTicks();
  hdal::sim::setButtons(kPullButton);
  const Timing pulling = timeTicks();

  simulation.stop();
  globalPointerForXRKAccessedBySimThread = nullptr;
  runningXRK = false;
  device.disableDevice();
  hdal::sim::reset();

  auto row = [&](const char* state, const Timing& t) {
    std::printf("%-10s %6d  %-4s %-9s %8.1f %8.1f %8.1f %9.1f %5d %9.1f %9.1f %6.1f\n", name, model->amountOfAtoms,
                simulating ? "yes" : "no", state, t.p50, t.p99, t.p999, t.max, t.overBudget, t.lateP99, t.lateMax,
                loadAverage());
  };
  row("free", free);
  row(touched ? "touching" : "no touch", touching);
  row(touched ? "pulling" : "no pull", pulling);
}

// The pointer-driven Falcon on the node nearest the centre with the pull
// button held; the "window" drags it back and forth by up to 20 units.
void benchPointerDrag(const char* name, std::vector<Vector3d> positions, bool simulating) {
  constexpr double kMetresPerUnit = 0.001;
  constexpr auto kEventPeriod = std::chrono::milliseconds(5);
  auto model = modalModel(std::move(positions));
  std::vector<Atom*> noAtoms;
  NovintHaptics device(noAtoms, 1280.0f, 1024.0f, nullptr, nullptr, nullptr, nullptr);
  openDevice(device, *model, hdal::sim::Backend::Pointer);
  placeMolecule(device, model->nodes[model->amountOfAtoms / 2]->localPosition + Vector3d(0.0f, 0.0f, 5.0f));
  const double onNode[3] = {0.0, 0.0, 0.0};
  hdal::pointer::setStylus(onNode, 0);
  hdal::sim::step();
  hdal::sim::step();
  const bool touched = device.getCurrentAtom() != nullptr;

  globalPointerForXRKAccessedBySimThread = model.get();
  runningXRK = true;
  SimulationThread simulation;
  if (simulating) simulation.start();
  std::atomic<bool> dragging{true};
  std::thread window([&] {
    auto next = Clock::now();
    for (int event = 0; dragging; ++event) {
      const double at[3] = {20.0 * std::sin(event * 0.05) * kMetresPerUnit, 0.0, 0.0};
      hdal::pointer::setStylus(at, kPullButton);
      next += kEventPeriod;
      std::this_thread::sleep_until(next);
    }
  });
  const Timing t = timeTicks();
  dragging = false;
  window.join();
  simulation.stop();
  globalPointerForXRKAccessedBySimThread = nullptr;
  runningXRK = false;
  device.disableDevice();
  hdal::sim::reset();
  std::printf("%-10s %6d  %-4s %-9s %8.1f %8.1f %8.1f %9.1f %5d %9.1f %9.1f %6.1f\n", name, model->amountOfAtoms,
              simulating ? "yes" : "no", touched ? "ptr drag" : "no touch", t.p50, t.p99, t.p999, t.max, t.overBudget,
              t.lateP99, t.lateMax, loadAverage());
}
// Threads of normal priority that keep a core each busy until stopped.
class BusyLoad {
 public:
  explicit BusyLoad(int threads) {
    for (int i = 0; i < threads; ++i)
      threads_.emplace_back([this] {
        volatile unsigned long spins = 0;
        while (!stop_.load(std::memory_order_relaxed)) spins = spins + 1;
      });
  }
  ~BusyLoad() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace

int main(int argc, char** argv) {
  bool load = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--load")
      load = true;
    else
      ticksPerRow = std::max(100, std::atoi(argv[i]));
  }
  if (!testgl::makeContextCurrent()) std::printf("no GL context: workspace display lists not built\n");
  console::setColourEnabled(false);
  const BusyLoad busy(load ? kLoadThreads : 0);
  std::printf("servo ticks on a 1 ms schedule, %d per row; sim = simulation thread running (modal, %d modes)\n",
              ticksPerRow, kModes);
  std::printf("background load: %d busy threads of normal priority\n", load ? kLoadThreads : 0);
  std::printf("%-10s %6s  %-4s %-9s %8s %8s %8s %9s %5s %9s %9s %6s\n", "network", "nodes", "sim", "probe", "p50_us",
              "p99_us", "p999_us", "max_us", ">1ms", "late99_us", "lateMax", "load1");
  for (bool simulating : {false, true}) {
    benchNetwork("3MHT", pdbPositions(std::string(CORVANE_TEST_DATA_DIR) + "/3MHT.pdb"), simulating);
    benchNetwork("3O21", pdbPositions(std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb"), simulating);
    benchNetwork("synthetic", latticePositions(5000), simulating);
  }
  for (bool simulating : {false, true}) benchPointerDrag("synthetic", latticePositions(5000), simulating);
  std::printf("stepping thread: %s\n", servoScheduling.c_str());
  return 0;
}
