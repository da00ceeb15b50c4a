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

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pelorin_run.h"

namespace endtoend {
namespace {

namespace fs = std::filesystem;

const fs::path kPdb = fs::path(CORVANE_TEST_DATA_DIR) / "1CRN.pdb";

// The simulated Falcon maps its metres onto the application space as 1000
// units a metre, the device's centre at z = 15 units.
constexpr double kUnitsPerMetre = 1000.0;
constexpr double kCentreZ = 15.0;

std::string device(double x, double y, double z) {
  std::ostringstream out;
  out.precision(9);
  out << x / kUnitsPerMetre << ' ' << y / kUnitsPerMetre << ' ' << (z - kCentreZ) / kUnitsPerMetre;
  return out.str();
}

// In application units: enter the workspace, then push against its back
// wall beside the molecule for ten seconds, which pans the molecule forward,
// and come back to the front of the workspace.
std::string approach() {
  return "0.0  " + device(0, 0, 0) + " 0\n" + "4.0  " + device(0, 0, 0) + " 0\n" + "4.5  " + device(15, 18, 0) +
         " 0\n" + "5.0  " + device(15, 18, -40) + " 0\n" + "15.0 " + device(15, 18, -40) + " 0\n" + "15.5 " +
         device(15, 18, 15) + " 0\n";
}

constexpr int kApproachEndsMs = 17000;

// Onto the node's centre, the pull button pressed, a pull of 15 units toward
// the front for a second, let go (the force is held), pressed and let go
// again (the hold ends, the force is kept), and away.
std::string pull(const ReportedNode& n) {
  std::ostringstream out;
  out << "18.0 " << device(15, 18, 15) << " 0\n"
      << "19.0 " << device(n.x, n.y, 15) << " 0\n"
      << "20.0 " << device(n.x, n.y, n.z) << " 0\n"
      << "20.5 " << device(n.x, n.y, n.z) << " 4\n"
      << "21.5 " << device(n.x, n.y, n.z + 15) << " 4\n"
      << "21.6 " << device(n.x, n.y, n.z + 15) << " 0\n"
      << "22.0 " << device(n.x, n.y, n.z + 15) << " 4\n"
      << "22.2 " << device(n.x, n.y, n.z + 15) << " 0\n"
      << "22.5 " << device(n.x, n.y, n.z + 35) << " 0\n";
  return out.str();
}

void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string openOwnAnalysis(const fs::path& results) {
  return "trigger skipTutorial\n  click loadFromCorv\n  choose " + kPdb.string() + "\n  cutoff 11\n  choose " +
         results.string() + "\n  click okButton\n  click okButton\nawait-enabled saveForces 60000\n";
}

// The frontmost node well inside the workspace; the approach leaves the
// device in front of it.
const ReportedNode* nodeToPull(const std::vector<ReportedNode>& nodes) {
  const ReportedNode* chosen = nullptr;
  for (const ReportedNode& n : nodes)
    if (std::abs(n.x) < 25 && std::abs(n.y) < 15 && std::abs(n.z) < 18 && (chosen == nullptr || n.z > chosen->z))
      chosen = &n;
  return chosen;
}

struct Export {
  std::vector<std::string> remarks;
  std::vector<std::array<double, 3>> nodes;
};

Export readExport(const fs::path& path) {
  Export e;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("REMARK", 0) == 0) e.remarks.push_back(line);
    if (line.rfind("ATOM", 0) != 0) continue;
    std::istringstream words(line);
    std::string skip;
    std::array<double, 3> p{};
    for (int i = 0; i < 6; ++i) words >> skip;
    words >> p[0] >> p[1] >> p[2];
    e.nodes.push_back(p);
  }
  return e;
}

std::vector<std::array<double, 3>> cAlphasOf(const fs::path& pdb) {
  std::vector<std::array<double, 3>> nodes;
  std::ifstream in(pdb);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("ATOM", 0) == 0 && line.substr(12, 4) == " CA ")
      nodes.push_back({std::stod(line.substr(30, 8)), std::stod(line.substr(38, 8)), std::stod(line.substr(46, 8))});
  return nodes;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double largestDeviceForce(const RunResult& run) {
  for (const std::string& line : run.lines()) {
    const std::string key = "scripted run: largest device force ";
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
  }
  return -1.0;
}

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

class PelorinEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::current_path() / "pelorin_end_to_end";
    fs::remove_all(folder);
    fs::create_directories(folder / "results");
  }

  RunResult run(const std::string& name, const std::string& script, const std::string& trajectory) {
    const fs::path home = folder / ("home_" + name);
    fs::create_directories(home);
    write(folder / (name + ".script"), script + "exit\n");
    RunSetup setup{home, folder / (name + ".script"), {}};
    if (!trajectory.empty()) {
      setup.trajectory = folder / (name + ".trajectory");
      write(setup.trajectory, trajectory);
    }
    RunResult result = runPelorin(setup);
    write(folder / (name + ".log"), result.output);
    EXPECT_TRUE(result.finished) << name << " did not end:\n" << result.output;
    EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.output;
    return result;
  }

  fs::path folder;
};

TEST_F(PelorinEndToEnd, PullKeepExportSaveAndReopenTheSession) {
  // Where the approach leaves the molecule: the same trajectory gives the
  // same servo ticks, so the same place in every run.
  const RunResult placing = run("placing",
                                openOwnAnalysis(folder / "results") + "await-device-time " +
                                    std::to_string(kApproachEndsMs) + " 60000\nreport-nodes\n",
                                approach());
  const std::vector<ReportedNode> nodes = reportedNodes(placing);
  ASSERT_EQ(nodes.size(), 46u) << placing.output;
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
  const std::vector<std::array<double, 3>> original = cAlphasOf(kPdb);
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
