#pragma once
// A virtual Novint Falcon: the Falcon's workspace, two stylus buttons and a
// force output. Its stylus follows a trajectory or the pointer's slot, or
// stays where a test puts it. Inputs are sampled once at the start of each tick, so every servo
// operation of a tick sees the same position and buttons, and the force in
// effect at the end of each tick is logged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/hdal/pointer_device.h"
#include "platform/hdal/servo_loop.h"
#include "platform/hdal/trajectory.h"

namespace hdal {

using Vector = std::array<double, 3>;

class SimulatedFalcon final : public ServoLoop::Device {
 public:
  static constexpr double kHalfWorkspace = 0.06;  // metres, each axis
  // The log keeps the latest minute at 1 kHz; older ticks are dropped.
  static constexpr std::size_t kForceLogCapacity = 60000;

  // Time back to 0, force to zero, log emptied; the stylus stays.
  void restart();
  // Back to the state at construction.
  void clear();

  void followTrajectory(Trajectory trajectory);
  // The stylus and buttons come from the slot (null: no longer).
  void followPointer(const PointerSlot* slot);
  // Takes the stylus out of the trajectory's hands.
  void holdPosition(const Vector& position);
  void holdButtons(int buttons);

  void beforeRun(bool isTick) override;
  void afterTick() override;

  Vector toolPosition() const;
  int buttons() const;
  void setForce(const Vector& force);
  Vector force() const;
  std::vector<Vector> forceLog() const;

  static void workspace(double box[6]);

 private:
  mutable std::mutex mutex_;
  Trajectory trajectory_;
  const PointerSlot* pointer_ = nullptr;
  std::uint64_t elapsedTicks_ = 0;
  Vector heldPosition_{};
  int heldButtons_ = 0;
  Vector position_{};  // as sampled for the current tick
  int buttons_ = 0;
  Vector force_{};
  std::deque<Vector> forceLog_;
};

}  // namespace hdal
