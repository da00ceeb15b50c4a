#pragma once
// The simulation thread and its owner. The thread repeats one simulation step
// and one update of the deformed positions on the model that
// globalPointerForXRKAccessedBySimThread names, until its owner stops it;
// while the model's simulationEnabled is clear, or a change of the mode set
// holds or asks for the simulation lock, it sleeps instead of spinning.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class SimulationThread {
 public:
  SimulationThread() = default;
  SimulationThread(const SimulationThread&) = delete;
  SimulationThread& operator=(const SimulationThread&) = delete;
  // Stops and joins a running thread.
  ~SimulationThread();

  // Starts simulateXRK; false when a thread is already running.
  bool start();
  // Asks the thread to end after its current pass and waits for it.
  void stop();
  bool isRunning() const;

  // For the thread procedure.
  bool stopRequested() const;
  // Sleeps up to the given time; a stop request wakes it.
  void sleepFor(std::chrono::milliseconds most);

 private:
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
};

// The thread procedure: prints "RETURN 2" and returns 0 at once when no model
// is set, "RETURN 1" when runningXRK is clear; otherwise runs until the owner
// asks it to stop, then returns 0.
int simulateXRK(SimulationThread& owner);
