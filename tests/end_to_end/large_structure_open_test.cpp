// Pelorin opening a structure of 1491 nodes with its own analysis, as a user
// meets it: while the normal modes are solved the window keeps drawing (two
// screenshots a second and a half apart differ), a menu opens, and Cancel
// ends the load with nothing written and Open enabled again.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

#include "pelorin_run.h"

namespace endtoend {
namespace {

namespace fs = std::filesystem;

const fs::path kPdb = fs::path(CORVANE_TEST_DATA_DIR) / "3O21.pdb";

bool printed(const RunResult& run, const std::string& line) {
  for (const std::string& l : run.lines())
    if (l.find(line) != std::string::npos) return true;
  return false;
}

TEST(LargeStructureOpen, TheWindowStaysAliveDuringTheSolveAndCancelEndsTheLoad) {
  const fs::path folder = fs::current_path() / "large_structure_open";
  fs::remove_all(folder);
  fs::create_directories(folder / "results");
  fs::create_directories(folder / "home");
  const fs::path first = folder / "during_solve_1.png";
  const fs::path second = folder / "during_solve_2.png";
  const fs::path menu = folder / "menu_during_solve.png";
  const fs::path script = folder / "open.script";
  std::ofstream(script) << "start skipTutorial\n  click loadFromCorv\n  choose " << kPdb.string()
                        << "\n  cutoff 11\n  choose " << (folder / "results").string()
                        << "\n  click okButton\n"
                           "await-status Solving 120000\n"
                           "screenshot " << first.string() << "\n"
                           "wait 1500\n"
                           "screenshot " << second.string() << "\n"
                           "open-menu fileToolStripMenuItem " << menu.string() << "\n"
                           "trigger cancelLoad\n"
                           "await-enabled openToolStripMenuItem 180000\n"
                           "exit\n";
  RunSetup setup{folder / "home", script, {}};
  setup.timeLimitSeconds = 240;
  const RunResult run = runPelorin(setup);
  std::ofstream(folder / "open.log") << run.output;
  ASSERT_TRUE(run.finished) << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const QImage a(QString::fromStdString(first.string()));
  const QImage b(QString::fromStdString(second.string()));
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(a, b) << "the window drew nothing new during the solve";

  EXPECT_TRUE(printed(run, "scripted run: menu item openToolStripMenuItem disabled")) << run.output;
  EXPECT_TRUE(printed(run, "load cancelled after: Solving the normal modes")) << run.output;
  EXPECT_FALSE(printed(run, "COMPLETE SETUP"));
  EXPECT_TRUE(fs::is_empty(folder / "results")) << "a cancelled analysis writes nothing";
}

}  // namespace
}  // namespace endtoend
