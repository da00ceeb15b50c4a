/*
 * Runs registered callbacks once per tick, on a thread paced by a steady clock or on the caller of
 * step(). A tick samples the device, copies the operation list, calls the callbacks and drops
 * those that return 0. A blocking operation joins the list only while the thread is ticking;
 * otherwise it runs to its end on the caller's thread. A thread-local marker recognises calls made
 * from inside a callback, which must skip the locks and joins that would wait for their own tick.
 */
#include "platform/hdal/servo_loop.h"

#include <algorithm>
#include <climits>

#include "platform/hdal/servo_thread_scheduling.h"

namespace hdal {
namespace {

// The loop whose tick (or caller-side run) the current thread is inside.
thread_local const ServoLoop* currentRun = nullptr;

// Saves the former marker and restores it on exit, so a run nested inside another loop's run gives
// that loop its marker back.
class RunScope {
 public:
  explicit RunScope(const ServoLoop* loop) : previous_(currentRun) { currentRun = loop; }
  ~RunScope() { currentRun = previous_; }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  const ServoLoop* previous_;
};

// After a stall longer than this the loop resumes its rhythm from now
// instead of running the missed ticks back to back.
constexpr int kMaxTicksBehind = 50;

}  // namespace

ServoLoop::ServoLoop(Device& device) : device_(device) {}

ServoLoop::~ServoLoop() { stop(); }

bool ServoLoop::insideRun() const { return currentRun == this; }

int ServoLoop::add(Callback callback, void* userData, bool blocking) {
  if (callback == nullptr) return -1;
  auto op = std::make_shared<Op>(Op{0, callback, userData, blocking});
  std::unique_lock<std::mutex> opsLock(opsMutex_);
  op->handle = nextHandle_;
  // Wrapping from INT_MAX to 0 keeps handles non-negative, so none equals the failure value -1.
  nextHandle_ = nextHandle_ == INT_MAX ? 0 : nextHandle_ + 1;
  const int handle = op->handle;
  if (!blocking) {
    op->registered = true;
    ops_.push_back(op);
    return handle;
  }
  // Waiting makes sense only if the thread will tick again: a callback would wait for its own
  // tick, and a stepped or stopping loop might never reach the operation.
  if (!insideRun() && !manual_ && threadTicking_ && !stopRequested_) {
    waitOnServoThread(op, opsLock);
    return handle;
  }
  opsLock.unlock();
  runOnCaller(*op);
  return handle;
}

void ServoLoop::waitOnServoThread(const std::shared_ptr<Op>& op,
                                  std::unique_lock<std::mutex>& opsLock) {
  op->registered = true;
  ops_.push_back(op);
  // The wait also ends when threadMain clears threadTicking_, so stopping the loop does not leave
  // the caller blocked.
  opFinished_.wait(opsLock, [&] { return op->finished || !threadTicking_; });
  if (op->finished) return;
  // The loop stopped before the operation was done: finish it here.
  opsLock.unlock();
  std::lock_guard<std::mutex> tickLock(tickMutex_);
  opsLock.lock();
  if (op->finished) return;  // a restarted loop got to it first
  // Taken off the list under tickMutex_, the operation cannot also be run by a restarted loop
  // while this thread finishes it.
  unregister(op);
  opsLock.unlock();
  RunScope scope(this);
  device_.beforeRun(false);
  runUntilDone(*op);
}

void ServoLoop::runOnCaller(Op& op) {
  if (insideRun()) {
    runUntilDone(op);
    return;
  }
  std::lock_guard<std::mutex> tickLock(tickMutex_);
  RunScope scope(this);
  device_.beforeRun(false);
  runUntilDone(op);
}

void ServoLoop::runUntilDone(Op& op) {
  while (op.callback(op.userData) != 0) {
  }
}

// The pointer is taken by value because callers pass elements of ops_, and a reference would
// change or dangle while the vector is being compacted.
void ServoLoop::unregister(std::shared_ptr<Op> op) {
  op->registered = false;
  op->finished = true;
  ops_.erase(std::remove(ops_.begin(), ops_.end(), op), ops_.end());
  if (op->blocking) opFinished_.notify_all();
}

void ServoLoop::remove(int handle) {
  std::unique_lock<std::mutex> tickLock(tickMutex_, std::defer_lock);
  if (!insideRun()) tickLock.lock();  // wait until a running tick is over
  std::lock_guard<std::mutex> opsLock(opsMutex_);
  const auto found = std::find_if(ops_.begin(), ops_.end(),
                                  [&](const std::shared_ptr<Op>& op) { return op->handle == handle; });
  if (found != ops_.end()) unregister(*found);
}

void ServoLoop::tick() {
  std::lock_guard<std::mutex> tickLock(tickMutex_);
  RunScope scope(this);
  device_.beforeRun(true);
  {
    std::lock_guard<std::mutex> opsLock(opsMutex_);
    // Iterating over a copy lets callbacks add and remove operations freely; one added now first
    // runs in the next tick, and a removed one stays alive until the copy is cleared.
    tickOps_ = ops_;
  }
  for (const std::shared_ptr<Op>& op : tickOps_) {
    {
      std::lock_guard<std::mutex> opsLock(opsMutex_);
      if (!op->registered) continue;  // removed earlier in this tick
    }
    if (op->callback(op->userData) == 0) {
      std::lock_guard<std::mutex> opsLock(opsMutex_);
      // The callback may have removed its own operation before returning 0.
      if (op->registered) unregister(op);
    }
  }
  tickOps_.clear();
  device_.afterTick();
  ++ticks_;
}

void ServoLoop::threadMain() {
  prepareServoThread();
  auto next = std::chrono::steady_clock::now();
  while (!stopRequested_) {
    tick();
    next += period;
    const auto now = std::chrono::steady_clock::now();
    // With a 1 ms period, a thread 51 ms late drops the missed ticks, while one 20 ms late keeps
    // next in the past and catches up without sleeping.
    if (now - next > kMaxTicksBehind * period) next = now;
    std::this_thread::sleep_until(next);
  }
  {
    std::lock_guard<std::mutex> opsLock(opsMutex_);
    threadTicking_ = false;
  }
  opFinished_.notify_all();
}

void ServoLoop::launchThread() {
  joinThread();
  // joinThread has just set this flag to true, so it must be lowered before the new thread tests
  // it.
  stopRequested_ = false;
  {
    std::lock_guard<std::mutex> opsLock(opsMutex_);
    // Set before the thread exists, so that a blocking add right after start() waits for it
    // instead of running on the caller.
    threadTicking_ = true;
  }
  thread_ = std::thread(&ServoLoop::threadMain, this);
}

void ServoLoop::joinThread() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
}

void ServoLoop::start() {
  if (insideRun()) return;  // the loop is running this very call
  std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
  started_ = true;
  // A thread stopped from inside a callback is still joinable; stopRequested_ tells it from a
  // running one, and launchThread joins it before starting another.
  if (manual_ || (thread_.joinable() && !stopRequested_)) return;
  launchThread();
}

void ServoLoop::stop() {
  if (insideRun()) {
    started_ = false;
    stopRequested_ = true;  // joining here would wait for this very tick
    return;
  }
  std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
  started_ = false;
  joinThread();
}

void ServoLoop::setManualStepping(bool manual) {
  if (insideRun()) return;
  std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
  if (manual == manual_) return;
  manual_ = manual;
  if (manual)
    joinThread();
  else if (started_)
    launchThread();
}

bool ServoLoop::step() {
  if (insideRun() || !manual_ || !started_) return false;
  tick();
  return true;
}

void ServoLoop::clear() {
  if (insideRun()) return;
  std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
  started_ = false;
  manual_ = false;
  joinThread();
  // Going through unregister marks the operations finished, so a caller still waiting in a
  // blocking add returns without running its callback.
  std::lock_guard<std::mutex> tickLock(tickMutex_);
  std::lock_guard<std::mutex> opsLock(opsMutex_);
  while (!ops_.empty()) unregister(ops_.front());
  ticks_ = 0;
}

}  // namespace hdal
