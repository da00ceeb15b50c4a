#pragma once
// The servo loop: a thread of its own that ticks about 1000 times a second
// and runs every registered servo operation once per tick, or, for tests, a
// loop that ticks only when stepped by hand.
//
// Locks, always taken in this order: lifecycleMutex_ (start, stop, stepping
// mode), tickMutex_ (held for a whole tick or a run on the caller's thread,
// so that unregistering from outside waits for the running tick), opsMutex_
// (the registered operations). Callbacks run with only tickMutex_ held, so
// they may register and unregister operations themselves.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hdal {

class ServoLoop {
 public:
  using Callback = int (*)(void*);

  // What the device does around the callbacks: sample its inputs before a
  // run (a tick, or a blocking operation run on the caller's thread, which
  // does not advance the device's time) and record its output after a tick.
  class Device {
   public:
    virtual ~Device() = default;
    virtual void beforeRun(bool isTick) = 0;
    virtual void afterTick() = 0;
  };

  static constexpr std::chrono::microseconds period{1000};

  explicit ServoLoop(Device& device);
  ~ServoLoop();
  ServoLoop(const ServoLoop&) = delete;
  ServoLoop& operator=(const ServoLoop&) = delete;

  // -1 when callback is null; a blocking registration returns once the
  // callback has returned 0.
  int add(Callback callback, void* userData, bool blocking);
  void remove(int handle);

  void start();
  void stop();
  bool started() const { return started_; }

  // By hand the loop has no thread: step() runs one tick when started.
  void setManualStepping(bool manual);
  bool step();

  // Stops the loop, drops every operation, leaves manual stepping and sets
  // the tick count to 0.
  void clear();

  std::uint64_t ticks() const { return ticks_; }

 private:
  struct Op {
    int handle;
    Callback callback;
    void* userData;
    bool blocking;
    bool registered = false;  // guarded by opsMutex_
    bool finished = false;    // returned 0 or was removed; guarded by opsMutex_
  };

  bool insideRun() const;
  void launchThread();
  void joinThread();
  void threadMain();
  void tick();
  void runOnCaller(Op& op);
  void runUntilDone(Op& op);
  void unregister(std::shared_ptr<Op> op);  // opsMutex_ held
  void waitOnServoThread(const std::shared_ptr<Op>& op, std::unique_lock<std::mutex>& opsLock);

  Device& device_;
  std::mutex lifecycleMutex_;
  std::mutex tickMutex_;
  std::mutex opsMutex_;
  std::condition_variable opFinished_;
  std::vector<std::shared_ptr<Op>> ops_;
  std::vector<std::shared_ptr<Op>> tickOps_;  // this tick's operations; guarded by tickMutex_
  int nextHandle_ = 0;                        // guarded by opsMutex_
  bool threadTicking_ = false;                // guarded by opsMutex_
  std::atomic<bool> started_{false};
  std::atomic<bool> manual_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<std::uint64_t> ticks_{0};
  std::thread thread_;
};

}  // namespace hdal
