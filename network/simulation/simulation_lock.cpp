/*
 * Gives one mutex either to a running step or to a change made between steps. A change stores its
 * thread id, so taking it again on that thread succeeds at once and a release from another thread
 * is refused. Changes that wait or were just refused show in changesPending, which keeps a
 * stepping thread that asks it from starting the next step.
 */
#include "network/simulation/simulation_lock.h"

namespace {

std::int64_t nowTicks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

}  // namespace

bool SimulationLock::heldByThisThread() const { return changeOwner_.load() == std::this_thread::get_id(); }

// Called with mutex_ held. The stand-back time is cleared because changing_ now reports the change
// by itself.
void SimulationLock::takenForChange() {
  changeOwner_.store(std::this_thread::get_id());
  changing_.store(true);
  standBackUntil_.store(0);
}

SimulationLock::~SimulationLock() {
  if (heldByThisThread()) mutex_.unlock();
}

bool SimulationLock::tryAcquireForChange() {
  if (heldByThisThread()) return true;
  // simStepRunning set means a step runs, whoever set it.
  if (stepping_.load() || !mutex_.try_lock()) {
    const auto grace = std::chrono::duration_cast<std::chrono::steady_clock::duration>(kRefusalGrace);
    standBackUntil_.store(nowTicks() + grace.count());
    return false;
  }
  takenForChange();
  return true;
}

void SimulationLock::acquireForChange() {
  if (heldByThisThread()) return;
  waitingChanges_.fetch_add(1);
  mutex_.lock();
  waitingChanges_.fetch_sub(1);
  takenForChange();
}

bool SimulationLock::releaseChange() {
  if (!heldByThisThread()) return false;
  // Flag and owner are cleared before the unlock; later, they could wipe what the next change has
  // just stored.
  changing_.store(false);
  changeOwner_.store(std::thread::id());
  mutex_.unlock();
  notifyReleased();
  return true;
}

bool SimulationLock::tryAcquireForStep() {
  // The owner is checked first because try_lock on a std::mutex the calling thread already holds
  // is undefined.
  if (heldByThisThread() || !mutex_.try_lock()) return false;
  stepping_.store(true);
  return true;
}

void SimulationLock::releaseStep() {
  stepping_.store(false);
  mutex_.unlock();
}

bool SimulationLock::changesPending() const {
  return changing_.load() || waitingChanges_.load() > 0 || nowTicks() < standBackUntil_.load();
}

void SimulationLock::notifyReleased() {
  // Taking the signal mutex orders the release against a waiter that has just
  // checked changesPending and is about to sleep.
  { std::lock_guard<std::mutex> hold(signalMutex_); }
  released_.notify_all();
}

// The end of the stand-back time is not signalled, so that wait ends by timeout.
void SimulationLock::waitWhileChangesPending(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> hold(signalMutex_);
  released_.wait_for(hold, most, [this] { return !changesPending(); });
}

SimulationLock::Change::Change(SimulationLock& lock) : lock_(lock), took_(!lock.heldByThisThread()) {
  if (took_) lock_.acquireForChange();
}

SimulationLock::Change::~Change() {
  if (took_) lock_.releaseChange();
}
