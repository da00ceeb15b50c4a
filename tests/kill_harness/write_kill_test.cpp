// The kill harness: a child process writes the processed pair, a session, a
// C-alpha export or the configuration file over an older one and is killed
// at the end of each step of that write in turn. Whatever the step, the
// next open finds the old files or the new ones whole, and the next write
// leaves nothing beside its files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "platform/ui/scripted_prompter.h"
#include "stored_network.h"
#include "tests/support/console_capture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

enum class End { Finished, Failed, Killed };

End runChild(const std::string& kind, const fs::path& folder, int generation, int killAtStep) {
  std::vector<std::string> args{WRITE_KILL_CHILD, kind, folder.string(), std::to_string(generation),
                                std::to_string(killAtStep)};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, WRITE_KILL_CHILD, &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return End::Failed;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return End::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return End::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? End::Finished : End::Failed;
}

struct Kind {
  std::string name;
  std::vector<std::string> targets;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// The bytes at each target name; nothing for a name that holds no file.
using Contents = std::vector<std::optional<std::string>>;

Contents contentsOf(const fs::path& folder, const Kind& kind) {
  Contents out;
  for (const std::string& target : kind.targets) {
    const fs::path path = folder / target;
    out.push_back(fs::is_regular_file(path) ? std::optional(testnet::fileBytes(path)) : std::nullopt);
  }
  return out;
}

bool holdsAJournal(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".journal") return true;
  return false;
}

// The open of the saved pair; the other files are read as they stand.
void open(const fs::path& folder, const Kind& kind) {
  if (kind.name != "pair") return;
  ElasticNetworkModel reader;
  EXPECT_TRUE(reader.inputMainFile((folder / kind.targets[0]).string()));
  reader.inputYFile((folder / kind.targets[1]).string());
}

class KillHarness : public testing::TestWithParam<Kind> {
 protected:
  Contents generation(int number) {
    testnet::TemporaryFolder folder;
    EXPECT_EQ(runChild(GetParam().name, folder.path(), number, 0), End::Finished);
    return contentsOf(folder.path(), GetParam());
  }

  // The next write of the folder's files, with nothing left beside them.
  void expectTheNextWriteLeavesOnlyItsFiles(const fs::path& folder, const Contents& written) {
    ASSERT_EQ(runChild(GetParam().name, folder, 3, 0), End::Finished);
    EXPECT_EQ(contentsOf(folder, GetParam()), written);
    EXPECT_EQ(testnet::namesIn(folder), std::set<std::string>(GetParam().targets.begin(), GetParam().targets.end()));
  }

  ui::ScriptedPrompter prompter;
};

TEST_P(KillHarness, EveryStepLeavesTheOldOrTheNewFilesWholeAndTheNextWriteNothingElse) {
  const Kind& kind = GetParam();
  const Contents first = generation(1);
  const Contents second = generation(2);
  const Contents third = generation(3);
  ASSERT_NE(first, second);
  int oldFound = 0;
  int newFound = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at the end of step " + std::to_string(step));
    testnet::TemporaryFolder folder;
    ASSERT_EQ(runChild(kind.name, folder.path(), 1, 0), End::Finished);
    const End end = runChild(kind.name, folder.path(), 2, step);
    if (end == End::Finished) {
      EXPECT_GT(step, 3) << "every write has several steps";
      break;
    }
    ASSERT_EQ(end, End::Killed);

    // A copy goes straight on to the next write, which finds the cut-off
    // replacement itself.
    testnet::TemporaryFolder unopened;
    fs::copy(folder.path(), unopened.path(), fs::copy_options::overwrite_existing);
    expectTheNextWriteLeavesOnlyItsFiles(unopened.path(), third);

    const bool cutOffBetweenRenames = holdsAJournal(folder.path());
    testconsole::capture();
    open(folder.path(), kind);
    const std::string console = testconsole::captured();
    if (cutOffBetweenRenames)
      EXPECT_NE(console.find("Completed the interrupted replacement of"), std::string::npos) << console;
    const Contents found = contentsOf(folder.path(), kind);
    if (found == first)
      ++oldFound;
    else if (found == second)
      ++newFound;
    else
      ADD_FAILURE() << "neither the old nor the new files stand whole";
    expectTheNextWriteLeavesOnlyItsFiles(folder.path(), third);
  }
  EXPECT_GT(oldFound, 0);
  EXPECT_GT(newFound, 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, KillHarness,
                         testing::Values(Kind{"pair", {"9XYZ.hdv", "9XYZ.ppy"}}, Kind{"session", {"forces.qsf"}},
                                         Kind{"export", {"export.pdb"}}, Kind{"configuration", {"CConf"}}),
                         [](const testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace
