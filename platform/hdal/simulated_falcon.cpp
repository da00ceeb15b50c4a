/*
 * Keeps the stylus, buttons and force of a virtual device behind one mutex. Before a run, a
 * trajectory or the pointer's slot updates the held values, which are then copied to the sampled
 * values that the getters return. Servo operations set the force, and the end of each tick logs
 * whatever force is then in effect, changed or not.
 */
#include "platform/hdal/simulated_falcon.h"

#include <chrono>

namespace hdal {
namespace {

// Dividing (not multiplying by 0.001) lands whole milliseconds exactly on the
// times a trajectory file names.
constexpr double kTicksPerSecond = std::chrono::seconds(1) / ServoLoop::period;

}  // namespace

void SimulatedFalcon::restart() {
  // The trajectory is kept, so unless it is replaced it plays again from time 0.
  std::lock_guard<std::mutex> lock(mutex_);
  elapsedTicks_ = 0;
  force_ = {};
  forceLog_.clear();
}

void SimulatedFalcon::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  trajectory_ = {};
  pointer_ = nullptr;
  elapsedTicks_ = 0;
  heldPosition_ = position_ = force_ = {};
  heldButtons_ = buttons_ = 0;
  forceLog_.clear();
}

void SimulatedFalcon::followTrajectory(Trajectory trajectory) {
  std::lock_guard<std::mutex> lock(mutex_);
  trajectory_ = std::move(trajectory);
}

void SimulatedFalcon::followPointer(const PointerSlot* slot) {
  std::lock_guard<std::mutex> lock(mutex_);
  pointer_ = slot;
}

void SimulatedFalcon::holdPosition(const Vector& position) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without this, beforeRun would overwrite the held position from the trajectory; the buttons
  // keep their last held value.
  trajectory_ = {};
  heldPosition_ = position;
}

void SimulatedFalcon::holdButtons(int buttons) {
  std::lock_guard<std::mutex> lock(mutex_);
  trajectory_ = {};
  heldButtons_ = buttons;
}

void SimulatedFalcon::beforeRun(bool isTick) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!trajectory_.empty()) {
    // The count rises only after sampling, so the first tick sees time 0 and the 251st sees 250 /
    // 1000 = 0.25 s.
    const TrajectorySample sample = trajectory_.at(elapsedTicks_ / kTicksPerSecond);
    heldPosition_ = sample.position;
    heldButtons_ = sample.buttons;
  }
  // The slot has the last word over a trajectory; a failed read leaves both held values as they
  // were.
  if (pointer_ != nullptr) pointer_->read(heldPosition_.data(), heldButtons_);
  position_ = heldPosition_;
  buttons_ = heldButtons_;
  // A blocking run outside a tick therefore uses up no trajectory time.
  if (isTick) ++elapsedTicks_;
}

void SimulatedFalcon::afterTick() {
  std::lock_guard<std::mutex> lock(mutex_);
  forceLog_.push_back(force_);
  // The 60001st entry pushes out the oldest, which a deque drops without moving the rest.
  if (forceLog_.size() > kForceLogCapacity) forceLog_.pop_front();
}

Vector SimulatedFalcon::toolPosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return position_;
}

int SimulatedFalcon::buttons() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buttons_;
}

void SimulatedFalcon::setForce(const Vector& force) {
  std::lock_guard<std::mutex> lock(mutex_);
  force_ = force;
}

Vector SimulatedFalcon::force() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return force_;
}

std::vector<Vector> SimulatedFalcon::forceLog() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {forceLog_.begin(), forceLog_.end()};
}

void SimulatedFalcon::workspace(double box[6]) {
  for (int axis = 0; axis < 3; ++axis) {
    // Minima fill elements 0 to 2 and maxima 3 to 5, from -0.06 to 0.06 on each axis.
    box[axis] = -kHalfWorkspace;
    box[axis + 3] = kHalfWorkspace;
  }
}

}  // namespace hdal
