#pragma once
// The kept forces of a session that the loaded network can take back. A
// force that lists a mode the network does not have (its index not below
// the M usable modes) is left out whole, with a console line, rather than
// restored with fewer modes than it was made with. Node indices are the
// restore's own check.
#include <cstdint>
#include <optional>
#include <vector>

#include "network/export/applied_force_record.h"

namespace QZR {

// The first listed mode that is not one of the usable modes (0 to M - 1);
// nothing when all are, or when the force does not list modes.
std::optional<std::int32_t> unusableListedMode(const AppliedForceRecord& force, int usableModes);

std::vector<AppliedForceRecord> forcesWithinModes(const std::vector<AppliedForceRecord>& forces, int usableModes);

}  // namespace QZR
