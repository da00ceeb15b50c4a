// A pull let go of with Save Forces off: while the force is held the node is
// displaced; once the stylus has left the node and the force has died away,
// every node is back where the structure started, in the export too.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "pelorin_moves.h"

namespace endtoend {
namespace {

class ReleaseWithoutSaving : public PelorinRunTest {
 protected:
  ReleaseWithoutSaving() : PelorinRunTest("release_without_saving") {}
};

// The export writes three decimals: a node at rest is within half a unit of
// the last place on each axis.
constexpr double kAtRest = 1e-3;

TEST_F(ReleaseWithoutSaving, TheReleasedNodeComesBack) {
  const std::vector<ReportedNode> nodes = placeAfterApproach();
  const ReportedNode* node = nodeToPull(nodes);
  ASSERT_NE(node, nullptr) << "no node within reach after the approach";

  // Held from 21.6 s to 24.6 s, away at 25.1 s.
  const fs::path held = folder / "held.pdb";
  const fs::path released = folder / "released.pdb";
  const RunResult pulling = run("pulling",
                                openOwnAnalysis(folder / "results") +
                                    "await-device-time 22500 90000\n"
                                    "trigger saveAsToolStripMenuItem\n  choose " + held.string() + "\n"
                                    "await-device-time 26500 30000\n"
                                    "report-device\n"
                                    "trigger saveAsToolStripMenuItem\n  choose " + released.string() + "\n",
                                approach() + pull(*node, 3.0));
  EXPECT_GT(largestDeviceForce(pulling), 0.0) << "no reaction force reached the device";

  const std::vector<std::array<double, 3>> original = cAlphasOf(pdb1crn());
  const auto pulled = static_cast<std::size_t>(node->index);
  const Export whileHeld = readExport(held);
  ASSERT_EQ(whileHeld.nodes.size(), original.size());
  EXPECT_GT(distance(whileHeld.nodes[pulled], original[pulled]), 0.05) << "the pull did not move the node";

  const Export afterwards = readExport(released);
  EXPECT_TRUE(afterwards.remarks.empty()) << "a force was kept: " << afterwards.remarks.front();
  ASSERT_EQ(afterwards.nodes.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i)
    EXPECT_LT(distance(afterwards.nodes[i], original[i]), kAtRest) << "node " << i << " did not come back";
}

}  // namespace
}  // namespace endtoend
