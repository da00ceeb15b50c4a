// A kept force written to a session and restored onto a fresh network leaves
// its node as the live pull and release through the device left it.
#include <cstdint>
#include <cstring>
#include <sstream>

#include "network/export/applied_force_record.h"
#include "network/files/binary_io.h"
#include "tests/support/console_capture.h"
#include "touch_fixture.h"

namespace touchtest {
namespace {

std::string blockOf(const ElasticNetworkModel& model) {
  std::ostringstream out;
  EXPECT_TRUE(model.serialize(out));
  return out.str();
}

TEST_F(TouchTest, ARestoredForceLeavesItsNodeAsTheLiveReleaseDid) {
  device->setSaveForces(true);
  touchNode2();
  pullAndLeave(12.0);
  tick(2);
  ASSERT_EQ(node(2).oldKcalForce, Vector3d(0, 0, 1));
  const std::string block = blockOf(*model);
  ASSERT_EQ(block.size(), 4u + 112u);

  auto fresh = makeTouchModel();
  std::istringstream in(block);
  std::int32_t count = 0;
  ASSERT_TRUE(network::binary::readInt32(in, count));
  AppliedForceRecord record;
  ASSERT_TRUE(network::readAppliedForceRecord(in, record));
  testconsole::capture();
  ASSERT_TRUE(fresh->restoreAppliedForce(record));
  testconsole::captured();

  const Atom& live = node(2);
  const Atom& restored = *fresh->nodes[2];
  EXPECT_EQ(restored.simulationState.load(), live.simulationState.load());
  EXPECT_EQ(restored.selected, live.selected);
  EXPECT_EQ(restored.inContact, live.inContact);
  EXPECT_EQ(restored.oldKcalForce, live.oldKcalForce);
  EXPECT_EQ(restored.appliedForce, live.appliedForce);
  EXPECT_EQ(restored.hapticForce, live.hapticForce);
  EXPECT_EQ(restored.savedForce, live.savedForce);  // the newtons the export prints
  EXPECT_EQ(restored.forceMagnitude, live.forceMagnitude);
  EXPECT_EQ(restored.eqForce, live.eqForce);
  EXPECT_EQ(std::memcmp(restored.stateArray, live.stateArray, sizeof live.stateArray), 0);
  EXPECT_EQ(displacementOf(*fresh), displacementOf(*model));
  EXPECT_EQ(blockOf(*fresh), block);

  // "Clear All Forces" clears the kept force too: a session saved after it
  // holds none.
  device->resetAllForces();
  EXPECT_EQ(blockOf(*model), std::string(4, '\0'));
}

}  // namespace
}  // namespace touchtest
