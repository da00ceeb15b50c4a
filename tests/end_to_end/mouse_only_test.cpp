// Pelorin with nothing but the mouse, as a user without a haptic device
// meets it: no device is configured, so the mouse drives the pointer-fed
// Falcon. 1CRN is opened with the program's own analysis, a node is pressed
// and dragged 60 pixels to the right with Save Forces on and let go; the
// deformed trace is exported and the session saved; a second run opens the
// session and exports the same trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "pelorin_moves.h"

namespace endtoend {
namespace {

constexpr int kDragPixels = 60;

class MouseOnly : public PelorinRunTest {
 protected:
  MouseOnly() : PelorinRunTest("mouse_only") { deviceName.clear(); }
};

// The nearest node to the eye that shows well inside the window.
const ReportedNode* nodeToPress(const std::vector<ReportedNode>& nodes) {
  const ReportedNode* chosen = nullptr;
  for (const ReportedNode& n : nodes)
    if (n.windowX > 100 && n.windowX < 900 && n.windowY > 100 && n.windowY < 700 &&
        (chosen == nullptr || n.z > chosen->z))
      chosen = &n;
  return chosen;
}

std::string mouse(const char* what, int x, int y) {
  return std::string("mouse ") + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Onto the node, press, drag at about 200 events a second, hold a moment.
std::string pressAndDrag(const ReportedNode& n) {
  std::ostringstream out;
  out << mouse("move", n.windowX, n.windowY) << "wait 100\n" << mouse("press", n.windowX, n.windowY) << "wait 100\n";
  for (int step = 1; step <= 12; ++step) out << mouse("move", n.windowX + kDragPixels * step / 12, n.windowY) << "wait 5\n";
  out << "wait 600\n";
  return out.str();
}


TEST_F(MouseOnly, PressDragKeepExportSaveAndReopen) {
  const RunResult placing =
      run("placing", openOwnAnalysis(folder / "results") + "wait 1000\nreport-nodes\n", "");
  const std::vector<ReportedNode> nodes = reportedNodes(placing);
  ASSERT_EQ(nodes.size(), 46u) << placing.output;
  const ReportedNode* node = nodeToPress(nodes);
  ASSERT_NE(node, nullptr) << "no node shows in the window: the mouse's device did not open\n" << placing.output;

  const fs::path screenshot = fs::current_path() / "pelorin_mouse_pull_1crn.png";
  const fs::path firstExport = folder / "pulled_1crn.pdb";
  const fs::path session = folder / "pulled_1crn.qsf";
  const RunResult pulling =
      run("pulling",
          openOwnAnalysis(folder / "results") + "wait 1000\ntrigger saveForces\n" + pressAndDrag(*node) +
              "screenshot " + screenshot.string() + "\n" + mouse("release", node->windowX + kDragPixels, node->windowY) +
              "await-kept-forces 1 10000\nwait 500\nreport-device\n"
              "trigger saveAsToolStripMenuItem\n  choose " + firstExport.string() + "\n"
              "trigger saveSessionToolStripMenuItem\n  choose " + session.string() + "\n",
          "");
  EXPECT_GT(largestDeviceForce(pulling), 0.0) << "no force reached the mouse's device";
  EXPECT_GT(cursorPixels(screenshot), 100) << "the cursor sphere is not on the screenshot";

  const Export pulled = readExport(firstExport);
  ASSERT_FALSE(pulled.remarks.empty()) << "no kept force in the export";
  EXPECT_NE(pulled.remarks.front().find("Force Applied to"), std::string::npos) << pulled.remarks.front();
  const std::vector<std::array<double, 3>> original = cAlphasOf(pdb1crn());
  ASSERT_EQ(pulled.nodes.size(), original.size());
  const auto pressed = static_cast<std::size_t>(node->index);
  EXPECT_GT(distance(pulled.nodes[pressed], original[pressed]), 0.05) << "the pressed node did not move";
  ASSERT_TRUE(fs::exists(session)) << "Save Session is offered with the mouse's device";

  expectSameTraceAfterReopening(session, pulled);
}

}  // namespace
}  // namespace endtoend
