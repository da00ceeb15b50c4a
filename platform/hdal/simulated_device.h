#pragma once
// Test interface of the device layer: choose the simulated Falcon without
// the environment, move its stylus, step the servo loop by hand and read
// the forces it was sent. Not for the program; call it from outside servo
// operations.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hdal/device_config.h"

namespace hdal::sim {

using hdal::Backend;
using Force = std::array<double, 3>;

// In place of HDAL_DEVICE for the next hdlInitNamedDevice, until reset().
void useBackend(Backend backend);

// Stops the loop, drops every servo operation, closes the device, forgets
// useBackend and puts the stylus back at rest at the origin.
void reset();

// Manual stepping: the loop has no thread; hdlStart and hdlStop only decide
// whether step() ticks. Turning it off starts the thread if the loop is
// started.
void setManualStepping(bool manual);
// One servo tick on the calling thread: false (and nothing runs) unless
// stepping by hand with the loop started.
bool step();
// Ticks since the last reset(), threaded or stepped.
std::uint64_t tickCount();

// The stylus, sampled at the start of the next tick; either one stops a
// trajectory from driving it.
void setToolPosition(double x, double y, double z);
void setButtons(int buttons);
// In place of HDAL_TRAJECTORY for the open device; time counts from its
// opening.
void loadTrajectory(const std::string& path);

// The force last sent with hdlSetToolForce, and the force in effect at the
// end of each tick since the device was opened (the latest minute at most).
Force lastForce();
std::vector<Force> forceLog();

}  // namespace hdal::sim
