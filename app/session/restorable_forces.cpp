#include "app/session/restorable_forces.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "molecule/sim_state.h"
#include "molecule/super_atom.h"
#include "platform/console/console.h"

namespace QZR {

std::optional<std::int32_t> unusableListedMode(const AppliedForceRecord& force, int usableModes) {
  if (force.stateArray[0] != SimModeSelected) return std::nullopt;
  const int listed = std::clamp(force.stateArray[1], 0, SuperAtom::kMaxModeIndices);
  for (int t = 0; t < listed; ++t) {
    const int mode = force.stateArray[2 + t];
    if (mode < 0 || mode >= usableModes) return mode;
  }
  return std::nullopt;
}

std::vector<AppliedForceRecord> forcesWithinModes(const std::vector<AppliedForceRecord>& forces, int usableModes) {
  std::vector<AppliedForceRecord> usable;
  for (const AppliedForceRecord& force : forces) {
    const std::optional<std::int32_t> mode = unusableListedMode(force, usableModes);
    if (!mode) {
      usable.push_back(force);
      continue;
    }
    console::line(console::Warning) << "saved force on node " << force.index << " not restored: it lists mode "
                                    << std::int64_t{*mode} + 1 << ", but the network has " << usableModes << " usable modes";
  }
  return usable;
}

}  // namespace QZR
