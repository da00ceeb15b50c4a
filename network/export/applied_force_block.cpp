// The model's block of the session file: every kept force with its node and
// mode selection.
#include <algorithm>
#include <mutex>
#include <type_traits>
#include <vector>

#include "molecule/atom.h"
#include "network/export/applied_force_record.h"
#include "network/files/binary_io.h"
#include "network/model/elastic_network_model.h"

namespace network {

// The record is its own memory image in the file: little-endian fields of
// four bytes each, without padding (binary_io.h checks the byte order).
static_assert(std::is_trivially_copyable_v<AppliedForceRecord> && std::is_standard_layout_v<AppliedForceRecord>);

bool writeAppliedForceRecord(std::ostream& out, const AppliedForceRecord& record) {
  return static_cast<bool>(out.write(reinterpret_cast<const char*>(&record), sizeof record));
}

bool readAppliedForceRecord(std::istream& in, AppliedForceRecord& record) {
  AppliedForceRecord read;
  if (!in.read(reinterpret_cast<char*>(&read), sizeof read)) return false;
  record = read;
  return true;
}

}  // namespace network

bool ElasticNetworkModel::serialize(std::ostream& out) const {
  std::vector<AppliedForceRecord> records;
  {
    MutexLock hold(forceMutex);
    for (int i = 0; i < amountOfAtoms && static_cast<std::size_t>(i) < nodes.size(); ++i) {
      const Atom* node = nodes[i];
      if (node == nullptr || node->oldKcalForce.isZero()) continue;
      AppliedForceRecord record;
      record.index = i;
      record.force[0] = node->oldKcalForce.x;
      record.force[1] = node->oldKcalForce.y;
      record.force[2] = node->oldKcalForce.z;
      record.forceMagnitude = node->forceMagnitude;
      record.eqForce = node->eqForce;
      std::copy(node->stateArray, node->stateArray + SuperAtom::kStateArraySize, record.stateArray);
      records.push_back(record);
    }
  }
  bool written = network::binary::writeInt32(out, static_cast<std::int32_t>(records.size()));
  for (const AppliedForceRecord& record : records) written = written && network::writeAppliedForceRecord(out, record);
  return written;
}
