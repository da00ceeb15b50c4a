/*
 * Reads the haptic device choice and an optional trajectory string from environment variables,
 * anew on each call.
 */
#include "platform/hdal/device_config.h"

#include <cstdlib>
#include <string_view>

#include "platform/console/console.h"

namespace hdal {

Backend backendFromEnvironment() {
  const char* value = std::getenv("HDAL_DEVICE");
  // Null is tested first because a string_view can't be built from it. Comparison is
  // case-sensitive: "None" gets the warning below.
  if (value == nullptr || *value == '\0' || std::string_view(value) == "pointer") return Backend::Pointer;
  if (std::string_view(value) == "none") return Backend::None;
  if (std::string_view(value) == "simulated") return Backend::Simulated;
  console::line(console::Warning) << "HDAL_DEVICE=" << value
                                  << " is not a known device (none, simulated, pointer); no device";
  return Backend::None;
}

std::optional<std::string> trajectoryFromEnvironment() {
  const char* value = std::getenv("HDAL_TRAJECTORY");
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace hdal
