#pragma once
// A kept force as the session file holds it, on `node` with the given mode
// selection (kind, count, listed modes), and a force, arrow length and
// fraction of no particular meaning.
#include <algorithm>
#include <vector>

#include "network/export/applied_force_record.h"

namespace testsupport {

inline AppliedForceRecord keptForceRecord(int node, const std::vector<int>& selection) {
  AppliedForceRecord force;
  force.index = node;
  force.force[0] = 0.6f;
  force.force[1] = -0.4f;
  force.force[2] = 0.25f;
  force.forceMagnitude = 0.78f;
  force.eqForce = 2.5f;
  std::copy(selection.begin(), selection.end(), force.stateArray);
  return force;
}

}  // namespace testsupport
