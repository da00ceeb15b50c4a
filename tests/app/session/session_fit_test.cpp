// What a session and the network it is opened onto can be compared on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/session_fit.h"
#include "molecule/sim_state.h"

namespace {

AppliedForceRecord forceOn(int node, std::vector<int> selection) {
  AppliedForceRecord force;
  force.index = node;
  std::copy(selection.begin(), selection.end(), force.stateArray);
  return force;
}

// A network of 46 nodes and 20 modes.
TEST(SessionFit, NamesEveryDisagreement) {
  const struct {
    const char* name;
    std::vector<AppliedForceRecord> forces;
    std::vector<int> boxes;  // ticked, 0-based
    std::vector<std::string> misfits;
  } cases[] = {
      {"fits", {forceOn(45, {SimModeSelected, 2, 0, 19}), forceOn(0, {SimModeSlider, 20})}, {0, 19}, {}},
      {"node beyond", {forceOn(3, {SimModeMaximum, 20}), forceOn(46, {SimModeSlider, 4})}, {},
       {"kept force 2 of 2 is on node 46, but the network has 46 nodes"}},
      {"negative node", {forceOn(-1, {SimModeSlider, 4})}, {}, {"kept force 1 of 1 is on node -1, but the network has 46 nodes"}},
      {"slider beyond", {forceOn(3, {SimModeSlider, 21})}, {},
       {"kept force 1 of 1 was made with the first 21 modes, but the network has 20"}},
      {"all modes of a larger network", {forceOn(3, {SimModeMaximum, 132})}, {},
       {"kept force 1 of 1 was made with the first 132 modes, but the network has 20"}},
      {"listed beyond", {forceOn(3, {SimModeSelected, 2, 4, 2147483647})}, {},
       {"kept force 1 of 1 lists mode 2147483648, but the network has 20 modes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QZR::SessionRecord session;
    session.forces = c.forces;
    for (int box : c.boxes) session.modeBoxes[static_cast<std::size_t>(box)] = 1;
    EXPECT_EQ(QZR::sessionMisfits(session, 46, 20), c.misfits);
  }
  QZR::SessionRecord boxes;
  boxes.modeBoxes.fill(1);
  EXPECT_EQ(QZR::sessionMisfits(boxes, 46, 18),
            (std::vector<std::string>{"mode box 19 is ticked, but the network has 18 modes",
                                      "mode box 20 is ticked, but the network has 18 modes"}));
}

TEST(SessionFit, TheWarningNamesTheFileTheMoleculeAndTheFirstMisfits) {
  const std::string text =
      QZR::sessionMisfitWarning("/home/u/pull.qsf", "1CRN", {"first", "second", "third", "fourth", "fifth"});
  EXPECT_EQ(text,
            "The session file /home/u/pull.qsf may belong to another molecule than 1CRN of the chosen data files: "
            "first; second; third; and 2 more. Restore its forces and settings anyway? What does not fit is left out.");
}

}  // namespace
