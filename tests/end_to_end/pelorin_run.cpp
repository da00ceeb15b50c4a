/*
 * Runs Pelorin as a separate process and turns its text output into data. The script, trajectory
 * and device reach it through environment variables, and runPelorin blocks until it ends or the
 * time limit passes. The result then holds the exit status and the merged output, which lines()
 * splits and reportedNodes() searches.
 */
#include "pelorin_run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <sstream>

namespace endtoend {

std::vector<std::string> RunResult::lines() const {
  std::vector<std::string> all;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

RunResult runPelorin(const RunSetup& setup) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(setup.home.string()));
  // An empty setting removes the variable, since one inherited from the calling shell would
  // otherwise reach the run; the trajectory below is treated alike.
  if (setup.device.empty())
    environment.remove(QStringLiteral("HDAL_DEVICE"));
  else
    environment.insert(QStringLiteral("HDAL_DEVICE"), QString::fromStdString(setup.device));
  environment.insert(QStringLiteral("CORVANE_TEST_SCRIPT"), QString::fromStdString(setup.script.string()));
  if (!setup.trajectory.empty())
    environment.insert(QStringLiteral("HDAL_TRAJECTORY"), QString::fromStdString(setup.trajectory.string()));
  else
    environment.remove(QStringLiteral("HDAL_TRAJECTORY"));

  QProcess pelorin;
  pelorin.setProcessEnvironment(environment);
  pelorin.setProcessChannelMode(QProcess::MergedChannels);
  pelorin.setWorkingDirectory(QString::fromStdString(setup.home.string()));
  pelorin.start(QStringLiteral(PELORIN_PATH), {});
  RunResult result;
  result.finished = pelorin.waitForStarted() && pelorin.waitForFinished(setup.timeLimitSeconds * 1000);
  if (!result.finished) {
    // The second wait lets the killed process end before its remaining output is read.
    pelorin.kill();
    pelorin.waitForFinished();
  }
  result.exitCode = pelorin.exitCode();
  result.output = pelorin.readAll().toStdString();
  return result;
}

std::vector<ReportedNode> reportedNodes(const RunResult& run) {
  std::vector<ReportedNode> nodes;
  for (const std::string& line : run.lines()) {
    std::istringstream in(line);
    std::string scripted, runWord, nodeWord, worldWord, reachWord;
    ReportedNode node;
    // Matches "scripted run: node 5 world 1.5 2 3 reach ..."; the first two words are read but not
    // compared, and lines of another form are passed over.
    if (in >> scripted >> runWord >> nodeWord >> node.index >> worldWord >> node.x >> node.y >> node.z >> reachWord >>
            node.reach &&
        nodeWord == "node" && worldWord == "world" && reachWord == "reach") {
      std::string windowWord;
      // A failed read may leave one coordinate set, so both become -1 together.
      if (!(in >> windowWord >> node.windowX >> node.windowY) || windowWord != "window") node.windowX = node.windowY = -1;
      nodes.push_back(node);
    }
  }
  return nodes;
}

}  // namespace endtoend
