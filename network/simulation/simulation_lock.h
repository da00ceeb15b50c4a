#pragma once
// The one lock between simulation steps and changes of what a step depends on
// (the mode set, undo of a kept force, the reset of all forces, the session
// writer). A step holds it for its whole run; a change holds it between steps.
// The two flags it is given only say who holds it, for readers that poll them.
//
// A step may take tens of milliseconds and the stepping thread starts the next
// one at once, so a change that merely tried and retried could starve. A
// change that has to wait, or whose try was refused, therefore asks the
// stepping thread to stand back before its next step (waitWhileChangesPending).
// The servo thread never takes this lock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class SimulationLock {
 public:
  SimulationLock(std::atomic<bool>& changing, std::atomic<bool>& stepping)
      : changing_(changing), stepping_(stepping) {}
  // A change still held by the destroying thread is given back.
  ~SimulationLock();
  SimulationLock(const SimulationLock&) = delete;
  SimulationLock& operator=(const SimulationLock&) = delete;

  // Changes: the lock belongs to the calling thread until releaseChange.
  // Taking it again on the thread that holds it succeeds without effect.
  bool tryAcquireForChange();
  void acquireForChange();
  // False when the calling thread holds no change.
  bool releaseChange();
  bool heldByThisThread() const;

  // Steps: refused while a change or another step holds the lock, and on the
  // thread that holds a change.
  bool tryAcquireForStep();
  void releaseStep();

  // For the stepping thread between steps: waits up to the given time while a
  // change holds the lock or has asked for it.
  bool changesPending() const;
  void waitWhileChangesPending(std::chrono::milliseconds most);

  // Scoped change: takes the lock (waiting) unless the calling thread holds it
  // already, and gives back only what it took.
  class Change {
   public:
    explicit Change(SimulationLock& lock);
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

   private:
    SimulationLock& lock_;
    bool took_;
  };

  // Scoped step.
  class Step {
   public:
    explicit Step(SimulationLock& lock) : lock_(lock), held_(lock.tryAcquireForStep()) {}
    ~Step() {
      if (held_) lock_.releaseStep();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    bool held() const { return held_; }

   private:
    SimulationLock& lock_;
    bool held_;
  };

 private:
  // How long a refused try keeps the stepping thread standing back; long
  // enough for a retry loop to come round, short enough that a caller that
  // gives up costs little.
  static constexpr std::chrono::milliseconds kRefusalGrace{50};

  void takenForChange();
  void notifyReleased();

  std::atomic<bool>& changing_;
  std::atomic<bool>& stepping_;
  std::mutex mutex_;
  std::atomic<std::thread::id> changeOwner_{};
  std::atomic<int> waitingChanges_{0};
  std::atomic<std::int64_t> standBackUntil_{0};  // steady-clock ticks
  std::mutex signalMutex_;
  std::condition_variable released_;
};
