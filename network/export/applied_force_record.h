#pragma once
// One kept node force of the session file, 112 bytes, little-endian, fields
// without gaps. The applied-force block is an int32 count followed by that
// many records, one for every node that keeps a force, in node order.
#include <cstdint>
#include <istream>
#include <ostream>

struct AppliedForceRecord {
  std::int32_t index = 0;  // position of the node in the model's nodes
  float force[3] = {};     // the node's oldKcalForce, kcal/mol/A, in the model's sign
  float forceMagnitude = 0.0f;
  float eqForce = 0.0f;
  // the node's mode selection: kind, count, up to 20 mode indices
  std::int32_t stateArray[22] = {};
};

static_assert(sizeof(AppliedForceRecord) == 112, "an applied-force record is 112 bytes in the session file");

namespace network {

bool writeAppliedForceRecord(std::ostream& out, const AppliedForceRecord& record);
bool readAppliedForceRecord(std::istream& in, AppliedForceRecord& record);

}  // namespace network
