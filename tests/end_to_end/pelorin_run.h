#pragma once
// One run of Pelorin under test: a fresh home folder, the simulated Falcon on
// a trajectory, and a script that answers its dialogs.
#include <filesystem>
#include <string>
#include <vector>

namespace endtoend {

struct RunResult {
  bool finished = false;  // ended by itself before the time limit
  int exitCode = -1;
  std::string output;     // standard output and error together
  std::vector<std::string> lines() const;
};

struct RunSetup {
  std::filesystem::path home;
  std::filesystem::path script;
  std::filesystem::path trajectory;  // empty: the stylus rests at the origin
  int timeLimitSeconds = 120;
  std::string device = "simulated";  // HDAL_DEVICE; empty: not set, the mouse's device
};

RunResult runPelorin(const RunSetup& setup);

// A node's centre in the device's application space, its contact reach and
// where it shows, as the program reports them.
struct ReportedNode {
  int index = 0;
  double x = 0.0, y = 0.0, z = 0.0;
  double reach = 0.0;
  int windowX = -1, windowY = -1;  // where it shows in the main window; -1 without a device
};
std::vector<ReportedNode> reportedNodes(const RunResult& run);

}  // namespace endtoend
