/*
 * Builds the scripts and trajectories that drive Pelorin and reads back what it leaves behind. A
 * test joins openOwnAnalysis() with its own script lines, and approach() with pull(), whose times
 * continue on one clock. PelorinRunTest::run writes both to files, starts the program and returns
 * its output, from which the nodes and the largest force are taken. Exports are compared as plain
 * lists of coordinates.
 */
#include "pelorin_moves.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace endtoend {

namespace {

// The simulated Falcon maps its metres onto the application space as 1000
// units a metre, the device's centre at z = 15 units.
constexpr double kUnitsPerMetre = 1000.0;
constexpr double kCentreZ = 15.0;

}  // namespace

fs::path pdb1crn() { return fs::path(CORVANE_TEST_DATA_DIR) / "1CRN.pdb"; }

std::string device(double x, double y, double z) {
  std::ostringstream out;
  out.precision(9);
  // Inverts the simulated device's mapping: (15, 18, -40) becomes 0.015 0.018 -0.055, and z = 15
  // becomes 0. Nine digits keep 12.345678 units exact, where the default six would round them.
  out << x / kUnitsPerMetre << ' ' << y / kUnitsPerMetre << ' ' << (z - kCentreZ) / kUnitsPerMetre;
  return out.str();
}

std::string approach() {
  // Each line holds seconds, position and button value. The stylus stays at z = -40 from 5.0 to
  // 15.0 s and is back in front by 15.5 s. It rests there until pull() starts at 18.0 s, so a
  // report at kApproachEndsMs, 17 s, finds it still.
  return "0.0  " + device(0, 0, 0) + " 0\n" + "4.0  " + device(0, 0, 0) + " 0\n" + "4.5  " + device(15, 18, 0) +
         " 0\n" + "5.0  " + device(15, 18, -40) + " 0\n" + "15.0 " + device(15, 18, -40) + " 0\n" + "15.5 " +
         device(15, 18, 15) + " 0\n";
}

std::string pull(const ReportedNode& n, double holdSeconds) {
  // With the default hold of 0.4 s the second press comes at 22.0 s, its release at 22.2 s and the
  // retreat ends at 22.5 s. The hold must be positive for the times to keep rising.
  const double end = 21.6 + holdSeconds;
  std::ostringstream out;
  out << "18.0 " << device(15, 18, 15) << " 0\n"
      << "19.0 " << device(n.x, n.y, 15) << " 0\n"
      << "20.0 " << device(n.x, n.y, n.z) << " 0\n"
      << "20.5 " << device(n.x, n.y, n.z) << " 4\n"
      << "21.5 " << device(n.x, n.y, n.z + 15) << " 4\n"
      << "21.6 " << device(n.x, n.y, n.z + 15) << " 0\n"
      << end << ' ' << device(n.x, n.y, n.z + 15) << " 4\n"
      << end + 0.2 << ' ' << device(n.x, n.y, n.z + 15) << " 0\n"
      << end + 0.5 << ' ' << device(n.x, n.y, n.z + 35) << " 0\n";
  return out.str();
}

void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string openOwnAnalysis(const fs::path& results) {
  return "trigger skipTutorial\n  click loadFromCorv\n  choose " + pdb1crn().string() + "\n  cutoff 11\n  choose " +
         results.string() + "\n  click okButton\n  click okButton\nawait-enabled saveForces 60000\n";
}

const ReportedNode* nodeToPull(const std::vector<ReportedNode>& nodes) {
  const ReportedNode* chosen = nullptr;
  // A larger z is nearer the front; on a tie the earlier node stays, and null means none is in
  // range.
  for (const ReportedNode& n : nodes)
    if (std::abs(n.x) < 25 && std::abs(n.y) < 15 && std::abs(n.z) < 18 && (chosen == nullptr || n.z > chosen->z))
      chosen = &n;
  return chosen;
}

Export readExport(const fs::path& path) {
  Export e;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("REMARK", 0) == 0) e.remarks.push_back(line);
    if (line.rfind("ATOM", 0) != 0) continue;
    std::istringstream words(line);
    std::string skip;
    std::array<double, 3> p{};
    // The six words before the coordinates are ATOM, serial, atom name, residue, chain and residue
    // number.
    for (int i = 0; i < 6; ++i) words >> skip;
    words >> p[0] >> p[1] >> p[2];
    e.nodes.push_back(p);
  }
  return e;
}

std::vector<std::array<double, 3>> cAlphasOf(const fs::path& pdb) {
  std::vector<std::array<double, 3>> nodes;
  std::ifstream in(pdb);
  // Here the fixed PDB columns are used, and the blank before CA keeps out calcium, which is
  // written one column further left.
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
  // No report line gives -1, so a test for a force above zero fails for a missing report as well
  // as for no force.
  return -1.0;
}

void PelorinRunTest::SetUp() {
  folder = fs::current_path() / folderName_;
  fs::remove_all(folder);
  fs::create_directories(folder / "results");
}

RunResult PelorinRunTest::run(const std::string& name, const std::string& script, const std::string& trajectory) {
  const fs::path home = folder / ("home_" + name);
  fs::create_directories(home);
  write(folder / (name + ".script"), script + "exit\n");
  RunSetup setup{home, folder / (name + ".script"), {}};
  if (!trajectory.empty()) {
    setup.trajectory = folder / (name + ".trajectory");
    write(setup.trajectory, trajectory);
  }
  RunResult result = runPelorin(setup);
  // The log is written before the checks, which do not stop the test, so a failed run leaves its
  // output and still returns a result.
  write(folder / (name + ".log"), result.output);
  EXPECT_TRUE(result.finished) << name << " did not end:\n" << result.output;
  EXPECT_EQ(result.exitCode, 0) << name << ":\n" << result.output;
  return result;
}

std::vector<ReportedNode> PelorinRunTest::placeAfterApproach() {
  // Once for all tests of the run.
  static const std::vector<ReportedNode> placed = reportedNodes(run(
      "placing",
      openOwnAnalysis(folder / "results") + "await-device-time " + std::to_string(kApproachEndsMs) +
          " 60000\nreport-nodes\n",
      approach()));
  return placed;
}

}  // namespace endtoend
