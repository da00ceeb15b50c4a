// Kept forces that list a mode the loaded network lacks are left out whole,
// with a console line; the others pass in file order.
#include <gtest/gtest.h>

#include <vector>

#include "app/session/restorable_forces.h"
#include "molecule/sim_state.h"
#include "tests/support/console_capture.h"

namespace {

// Slot 0 takes the kind and the list fills the slots from 1 on, starting with the count. For {2,
// 0, 5} slot 1 holds 2 and the modes 0 and 5 follow. The list must fit in the array, as no bound
// is checked here.
AppliedForceRecord forceOn(int node, int kind, std::vector<int> countAndModes) {
  AppliedForceRecord force;
  force.index = node;
  force.stateArray[0] = kind;
  for (std::size_t i = 0; i < countAndModes.size(); ++i) force.stateArray[1 + i] = countAndModes[i];
  return force;
}

struct ModesCase {
  const char* name;
  AppliedForceRecord force;
  bool restored;
  // A part of the expected console line; it is looked at only when the force is dropped.
  const char* console;
};

void PrintTo(const ModesCase& c, std::ostream* out) { *out << c.name; }

class ForcesWithinModes : public ::testing::TestWithParam<ModesCase> {};

// Six usable modes, as ElNemo modes 7 to 12 give.
TEST_P(ForcesWithinModes, KeepsOnlyForcesWhoseModesTheNetworkHas) {
  testconsole::capture();
  // With six usable modes the valid stored numbers are 0 to 5.
  const std::vector<AppliedForceRecord> kept = QZR::forcesWithinModes({GetParam().force}, 6);
  const std::string printed = testconsole::captured();
  // A force is kept or dropped as a whole: one bad mode in its list is enough to drop it.
  EXPECT_EQ(kept.size(), GetParam().restored ? 1u : 0u);
  if (GetParam().restored)
    EXPECT_EQ(printed, "");
  else
    EXPECT_NE(printed.find(GetParam().console), std::string::npos) << printed;
}

// Modes are stored from zero but printed from one, so a stored 6 is reported as mode 7 and a
// stored -1 as mode 0. The largest int is reported as 2147483648, so the addition must be done in
// a wider type. An empty selection lists nothing out of range and passes, and the slider and
// maximum kinds pass even with a number above six.
INSTANTIATE_TEST_SUITE_P(
    Table, ForcesWithinModes,
    ::testing::Values(
        ModesCase{"listed_below_m", forceOn(4, SimModeSelected, {2, 0, 5}), true, ""},
        ModesCase{"listed_none", forceOn(4, SimModeSelected, {0}), true, ""},
        ModesCase{"listed_at_m", forceOn(4, SimModeSelected, {2, 1, 6}), false,
                  "saved force on node 4 not restored: it lists mode 7, but the network has 6 usable modes"},
        ModesCase{"listed_negative", forceOn(9, SimModeSelected, {1, -1}), false,
                  "saved force on node 9 not restored: it lists mode 0, but the network has 6 usable modes"},
        ModesCase{"listed_largest_int", forceOn(9, SimModeSelected, {1, 2147483647}), false,
                  "saved force on node 9 not restored: it lists mode 2147483648, but the network has 6 usable modes"},
        // Beyond the count the slots mean nothing.
        ModesCase{"slot_after_count", forceOn(4, SimModeSelected, {1, 2, 99}), true, ""},
        // The first-n kinds are cut to the usable modes by the response.
        ModesCase{"slider_beyond_m", forceOn(4, SimModeSlider, {40}), true, ""},
        ModesCase{"all_modes", forceOn(4, SimModeMaximum, {120}), true, ""}),
    [](const ::testing::TestParamInfo<ModesCase>& info) { return std::string(info.param.name); });

TEST(ForcesWithinModesOrder, KeepsFileOrder) {
  testconsole::capture();
  // The force in the middle lists mode 30 and is dropped, so the result shows that closing the gap
  // does not reorder its neighbours.
  const std::vector<AppliedForceRecord> kept = QZR::forcesWithinModes(
      {forceOn(8, SimModeSlider, {3}), forceOn(2, SimModeSelected, {1, 30}), forceOn(5, SimModeSelected, {1, 1})}, 6);
  // The line about node 2 is collected and discarded, since only the order matters here.
  testconsole::captured();
  // ASSERT rather than EXPECT, because the lines below index both elements.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].index, 8);
  EXPECT_EQ(kept[1].index, 5);
}

}  // namespace
