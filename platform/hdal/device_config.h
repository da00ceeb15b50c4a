#pragma once
// The layer's own configuration, read from the environment when a device is
// opened: HDAL_DEVICE (unset: the pointer-driven Falcon; "none",
// "simulated" or "pointer") and HDAL_TRAJECTORY (the simulated device's
// trajectory file).
#include <optional>
#include <string>

namespace hdal {

enum class Backend { None, Simulated, Pointer };

// An unknown HDAL_DEVICE value means no device, with a console line.
Backend backendFromEnvironment();
std::optional<std::string> trajectoryFromEnvironment();

}  // namespace hdal
