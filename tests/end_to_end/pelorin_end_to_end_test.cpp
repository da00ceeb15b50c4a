// Pelorin itself, as a user meets it: 1CRN opened with the program's own
// analysis, the simulated Falcon moved onto a node, pulling it for a second
// and letting go with Save Forces on; the deformed trace exported and the
// session saved; then a second run opens the session and exports the same
// trace. The molecule first has to be brought within the device's reach by
// pushing against the back wall of the workspace, as a user does.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "pelorin_moves.h"

namespace endtoend {
namespace {

// The device's cursor is drawn pure blue.
int cursorPixels(const fs::path& png) {
  const QImage shot(QString::fromStdString(png.string()));
  int blue = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
    }
  return blue;
}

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

  const fs::path secondExport = folder / "reopened_1crn.pdb";
  run("reopening",
      "trigger openSessionToolStripMenuItem\n  choose " + session.string() + "\n  choose " +
          (folder / "results" / "1CRN.hdv").string() + " " + (folder / "results" / "1CRN.ppy").string() +
          "\n  click okButton\n"
          "trigger saveAsToolStripMenuItem\n  choose " + secondExport.string() + "\n",
      "");
  const Export reopened = readExport(secondExport);
  EXPECT_EQ(reopened.remarks, pulled.remarks);
  ASSERT_EQ(reopened.nodes.size(), pulled.nodes.size());
  for (std::size_t i = 0; i < pulled.nodes.size(); ++i)
    EXPECT_LT(distance(reopened.nodes[i], pulled.nodes[i]), 1e-3) << "node " << i;
}

}  // namespace
}  // namespace endtoend
