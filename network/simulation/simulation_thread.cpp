#include "network/simulation/simulation_thread.h"

#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/console/deferred_lines.h"
#include "platform/system/thread_priority.h"

namespace {

// How long the thread sleeps before it looks again at a flag that nobody
// signals (simulationEnabled) or at a change of the mode set.
constexpr std::chrono::milliseconds kIdlePoll{5};
constexpr std::chrono::milliseconds kChangePoll{1};
// How long a step that found no push to work on waits before the next: a
// new contact, a release or a mode change is taken up within it, and the
// positions the servo reads are not rewritten back to back for nothing.
constexpr std::chrono::milliseconds kNothingToDo{1};

}  // namespace

SimulationThread::~SimulationThread() { stop(); }

bool SimulationThread::start() {
  if (thread_.joinable()) return false;
  stopRequested_ = false;
  thread_ = std::thread([this] {
    // The step runs without pause: below the UI thread, so the window stays
    // responsive, and below the servo thread, which is real-time.
    sys::runBelowNormalPriority();
    simulateXRK(*this);
  });
  return true;
}

void SimulationThread::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(wakeMutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
  thread_.join();
  console::flushDeferred();
}

bool SimulationThread::isRunning() const { return thread_.joinable(); }

bool SimulationThread::stopRequested() const { return stopRequested_; }

void SimulationThread::sleepFor(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> hold(wakeMutex_);
  wake_.wait_for(hold, most, [this] { return stopRequested_.load(); });
}

int simulateXRK(SimulationThread& owner) {
  if (globalPointerForXRKAccessedBySimThread.load() == nullptr) {
    console::line() << "RETURN 2";
    return 0;
  }
  if (!runningXRK) {
    console::line() << "RETURN 1";
    return 0;
  }
  while (!owner.stopRequested()) {
    // The servo's queued lines are printed here, off the servo thread.
    console::flushDeferred();
    ElasticNetworkModel* model = globalPointerForXRKAccessedBySimThread.load();
    if (model == nullptr || !model->simulationEnabled) {
      owner.sleepFor(kIdlePoll);
      continue;
    }
    if (model->simulationLock.changesPending()) {
      model->simulationLock.waitWhileChangesPending(kChangePoll);
      continue;
    }
    const bool pushed = model->simulate();
    model->updateDeformables();
    if (!pushed) owner.sleepFor(kNothingToDo);
  }
  return 0;
}
