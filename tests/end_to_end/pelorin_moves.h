#pragma once
// What the end-to-end runs share: the simulated Falcon's moves written as
// trajectory lines in application units, the open of 1CRN with the own
// analysis, the export read back, and a fixture that runs Pelorin in a fresh
// home folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "pelorin_run.h"

namespace endtoend {

namespace fs = std::filesystem;

fs::path pdb1crn();

// One trajectory position, in application units.
std::string device(double x, double y, double z);

// Enter the workspace, push against its back wall beside the molecule for
// ten seconds, which pans the molecule forward, and come back to the front.
std::string approach();
inline constexpr int kApproachEndsMs = 17000;

// Onto the node's centre, the pull button pressed, a pull of 15 units toward
// the front for a second, let go at 21.6 s (the force is held), pressed and
// let go again after the hold (the hold ends) and away, half a second later.
std::string pull(const ReportedNode& n, double holdSeconds = 0.4);

std::string openOwnAnalysis(const fs::path& results);

// The frontmost node well inside the workspace; the approach leaves the
// device in front of it.
const ReportedNode* nodeToPull(const std::vector<ReportedNode>& nodes);

struct Export {
  std::vector<std::string> remarks;
  std::vector<std::array<double, 3>> nodes;
};
Export readExport(const fs::path& path);
std::vector<std::array<double, 3>> cAlphasOf(const fs::path& pdb);
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b);

// The largest force the run sent to the device, from its report line.
double largestDeviceForce(const RunResult& run);

void write(const fs::path& path, const std::string& text);

// Each test's files in a folder of its own under the working folder.
class PelorinRunTest : public testing::Test {
 protected:
  explicit PelorinRunTest(std::string folderName) : folderName_(std::move(folderName)) {}
  void SetUp() override;
  // Runs Pelorin with the script (an exit is added) and the trajectory
  // (empty: the stylus rests); expects it to end by itself with status 0.
  RunResult run(const std::string& name, const std::string& script, const std::string& trajectory);
  // Where the approach leaves the molecule's nodes; the same trajectory
  // gives the same servo ticks, so the same place in every run.
  std::vector<ReportedNode> placeAfterApproach();

  fs::path folder;

 private:
  std::string folderName_;
};

}  // namespace endtoend
