// Whole-file replacement: what earlier, interrupted writes left beside the
// target goes with the next successful write; what a live writer is still
// writing stays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/file_pair_replacement.h"
#include "platform/system/file_replacement.h"

namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("file_replacement_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void put(const std::string& name, const std::string& bytes) const { std::ofstream(path_ / name) << bytes; }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) out.insert(entry.path().filename().string());
    return out;
  }

 private:
  fs::path path_;
};

// No process has this id.
const std::string kGoneWriter = "2147483647";

TEST(FileReplacement, TheNextWriteRemovesStaleLeftoversAndSparesALiveWritersTemporary) {
  Folder folder;
  folder.put("session.qsf", "old");
  for (const std::string& stale : std::vector<std::string>{
           "session.qsf." + kGoneWriter + "-0.tmp", "session.qsf." + kGoneWriter + "-7.tmp",
        // this process's own, no longer held by any writer
        "session.qsf." + std::to_string(::getpid()) + "-42.tmp", "session.qsf.tmp", "session.qsf.old"})
    folder.put(stale, "left behind");
  // Names that only look alike belong to other files.
  for (const char* other : {"session.qsf.bak", "session.qsf.x-1.tmp", "other.qsf.old", "session.qsf2"})
    folder.put(other, "someone else's");
  const sys::StagedFile live(folder.path() / "session.qsf");
  ASSERT_FALSE(live.error());

  ASSERT_FALSE(sys::replaceFileContents(folder.path() / "session.qsf", "new"));
  EXPECT_EQ(folder.read("session.qsf"), "new");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"session.qsf", live.temporary().filename().string(),
                                                    "session.qsf.bak", "session.qsf.x-1.tmp", "other.qsf.old",
                                                    "session.qsf2"}));
}

TEST(FileReplacement, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  Folder folder;
  fs::create_directory(folder.path() / "in the way");
  EXPECT_TRUE(sys::replaceFileContents(folder.path() / "in the way", "new"));
  EXPECT_TRUE(sys::replaceFileContents(folder.path() / "missing" / "file", "new"));
  EXPECT_EQ(folder.names(), std::set<std::string>{"in the way"});
}

// What an older build left when it was cut off between its renames: the
// main file moved aside, the matrix file still the old one, both new
// temporaries complete.
TEST(FilePairReplacement, AnOlderBuildsCutOffReplacementIsUndoneAndItsLeftoversGoWithTheNextWrite) {
  Folder folder;
  folder.put("X.hdv.old", "old main");
  folder.put("X.ppy", "old matrix");
  folder.put("X.hdv.tmp", "new main");
  folder.put("X.ppy.tmp", "new matrix");
  const std::string restored = sys::recoverFilePair(folder.path() / "X.hdv", folder.path() / "X.ppy");
  EXPECT_NE(restored.find("Restored the older pair"), std::string::npos) << restored;
  EXPECT_EQ(folder.read("X.hdv"), "old main");
  EXPECT_EQ(folder.read("X.ppy"), "old matrix");
  EXPECT_EQ(sys::recoverFilePair(folder.path() / "X.hdv", folder.path() / "X.ppy"), "");

  folder.put("X.ppy.old", "an orphan");
  sys::StagedFile main(folder.path() / "X.hdv");
  sys::StagedFile matrix(folder.path() / "X.ppy");
  ASSERT_FALSE(main.write("newer main"));
  ASSERT_FALSE(matrix.write("newer matrix"));
  std::string recovered;
  ASSERT_FALSE(sys::replaceFilePair(main, matrix, recovered));
  EXPECT_EQ(recovered, "");
  EXPECT_EQ(folder.read("X.hdv"), "newer main");
  EXPECT_EQ(folder.read("X.ppy"), "newer matrix");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"X.hdv", "X.ppy"}));
}

// A folder at the second name is found before anything is renamed: the old
// first file stays.
TEST(FilePairReplacement, APairThatCannotBePutInPlaceKeepsTheOldPair) {
  Folder folder;
  folder.put("X.hdv", "old main");
  fs::create_directory(folder.path() / "X.ppy");
  sys::StagedFile main(folder.path() / "X.hdv");
  sys::StagedFile matrix(folder.path() / "X.ppy");
  ASSERT_FALSE(main.write("new main"));
  ASSERT_FALSE(matrix.write("new matrix"));
  std::string recovered;
  EXPECT_TRUE(sys::replaceFilePair(main, matrix, recovered));
  EXPECT_EQ(folder.read("X.hdv"), "old main");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"X.hdv", "X.ppy", main.temporary().filename().string(),
                                                    matrix.temporary().filename().string()}));
}

}  // namespace
