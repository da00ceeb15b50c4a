#pragma once
// The kept forces of a session that the loaded network can take back. A
// force that lists a mode the network does not have (its index not below
// the M usable modes) is left out whole, with a console line, rather than
// restored with fewer modes than it was made with. Node indices are the
// restore's own check.
#include <vector>

#include "network/export/applied_force_record.h"

namespace QZR {

std::vector<AppliedForceRecord> forcesWithinModes(const std::vector<AppliedForceRecord>& forces, int usableModes);

}  // namespace QZR
