// Pelorin itself, as a user meets it: 1CRN opened with the program's own
// analysis, the simulated Falcon moved onto a node, pulling it for a second
// and letting go with Save Forces on; the deformed trace exported and the
// session saved; then a second run opens the session and exports the same
// trace. The molecule first has to be brought within the device's reach by
// pushing against the back wall of the workspace, as a user does.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "pelorin_moves.h"

namespace endtoend {
namespace {


class PelorinEndToEnd : public PelorinRunTest {
 protected:
  PelorinEndToEnd() : PelorinRunTest("pelorin_end_to_end") {}
};

TEST_F(PelorinEndToEnd, PullKeepExportSaveAndReopenTheSession) {
  const std::vector<ReportedNode> nodes = placeAfterApproach();
  ASSERT_EQ(nodes.size(), 46u);
  const ReportedNode* node = nodeToPull(nodes);
  ASSERT_NE(node, nullptr) << "no node within reach after the approach";

  const fs::path screenshot = fs::current_path() / "pelorin_pulled_1crn.png";
  const fs::path firstExport = folder / "pulled_1crn.pdb";
  const fs::path session = folder / "pulled_1crn.qsf";
  const RunResult pulling = run("pulling",
                                openOwnAnalysis(folder / "results") +
                                    "trigger saveForces\n"
                                    "await-kept-forces 1 90000\n"
                                    "wait 1000\n"
                                    "screenshot " + screenshot.string() + "\n"
                                    "report-device\n"
                                    "trigger saveAsToolStripMenuItem\n  choose " + firstExport.string() + "\n"
                                    "trigger saveSessionToolStripMenuItem\n  choose " + session.string() + "\n",
                                approach() + pull(*node));
  EXPECT_GT(largestDeviceForce(pulling), 0.0) << "no reaction force reached the device";
  EXPECT_GT(cursorPixels(screenshot), 200) << "the device's cursor is not on the screenshot";

  const Export pulled = readExport(firstExport);
  ASSERT_FALSE(pulled.remarks.empty()) << "no kept force in the export";
  EXPECT_NE(pulled.remarks.front().find("Force Applied to"), std::string::npos) << pulled.remarks.front();
  const std::vector<std::array<double, 3>> original = cAlphasOf(pdb1crn());
  ASSERT_EQ(pulled.nodes.size(), original.size());
  EXPECT_GT(distance(pulled.nodes[static_cast<std::size_t>(node->index)], original[static_cast<std::size_t>(node->index)]),
            0.05)
      << "the pulled node did not move";
  ASSERT_TRUE(fs::exists(session));

  expectSameTraceAfterReopening(session, pulled);
}

}  // namespace
}  // namespace endtoend
