// Damaged session files are refused whole, with a sentence that names the
// file and what is wrong; frames that are merely unusual are taken.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "app/session/session_file.h"
#include "session_fixture.h"

namespace {

using Damage = std::function<void(std::string&)>;

// The records follow a 244-byte frame whose last int32, at 240, is their count. Each record takes
// 112 bytes, so the second starts at 356 and two of them end the file at 468.
constexpr std::size_t kRecord = 244;  // the first kept force
constexpr std::size_t kSecondRecord = 244 + 112;

// Makes a damage that overwrites the raw bytes at offset. T sets how many bytes change, hence the
// explicit std::int32_t in the rows. The value is captured by copy because the damage runs long
// after this call has returned. memcpy does not grow the string, so offset plus the size of T must
// lie within it.
template <typename T>
Damage put(std::size_t offset, T value) {
  return [=](std::string& bytes) { std::memcpy(bytes.data() + offset, &value, sizeof value); };
}

// Meant for lengths below the current one; a greater length would pad the string with zero bytes.
Damage cutTo(std::size_t length) {
  return [=](std::string& bytes) { bytes.resize(length); };
}

// A good session of two kept forces, listed modes first, then the slider's.
std::string goodSession(const testsession::TemporaryFolder& folder) {
  const auto path = folder.path() / "good.qsf";
  QZR::SessionControls controls;
  controls.forceSlider = 10;
  // saveSessionFile returns the problem as text, so an empty string means the file was written.
  EXPECT_EQ(QZR::saveSessionFile(path, controls, testsession::hapticBlockOf(testsession::movedTransform()),
                                 testsession::forceBlockOf(testsession::twoKeptForces())),
            "");
  return testsession::fileBytes(path);
}

// One change to a good session and the outcome it must have. The problem holds only the middle of
// the sentence; the test adds the file name before it and the full stop after it.
struct FrameCase {
  const char* name;
  Damage damage;
  const char* problem;  // empty: the frame is taken
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

// Serves two tables: rows that must be refused with a given problem, and rows with an empty
// problem that must be accepted.
class SessionFrameCheck : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SessionFrameCheck, TakesOrRefusesTheWholeFile) {
  testsession::TemporaryFolder folder;
  // Every row starts from a newly written good session, and the damaged bytes go to a second file,
  // so no row sees the damage of another.
  std::string bytes = goodSession(folder);
  GetParam().damage(bytes);
  const auto path = folder.path() / "damaged.qsf";
  testsession::writeFileBytes(path, bytes);

  const QZR::ParsedSession read = QZR::readSessionFile(path);
  const std::string expected = GetParam().problem;
  // Acceptance can depend on the record's kind: a count of 350 passes in the second record, whose
  // kind is the slider's, while 21 is refused in the first, which lists its modes and has 20 slots
  // for them.
  if (expected.empty()) {
    EXPECT_TRUE(read.record) << read.problem;
    return;
  }
  EXPECT_FALSE(read.record);
  // The whole sentence is compared, so a change of wording in the reader has to be repeated in the
  // table.
  EXPECT_EQ(read.problem, "The session file " + path.string() + " cannot be opened: " + expected + ".");
}

// Both constants are float, so put() replaces exactly one four-byte element.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Damaged, SessionFrameCheck,
    ::testing::Values(
        FrameCase{"empty", cutTo(0), "it is 0 bytes long, shorter than the 244 bytes of a session without kept forces"},
        FrameCase{"frame_cut", cutTo(243),
                  "it is 243 bytes long, shorter than the 244 bytes of a session without kept forces"},
        FrameCase{"record_cut", cutTo(244 + 112 + 50),
                  "it lists 2 kept forces, which make a file of 468 bytes, but it is 406 bytes long"},
        FrameCase{"byte_added", [](std::string& b) { b += '\0'; },
                  "it lists 2 kept forces, which make a file of 468 bytes, but it is 469 bytes long"},
        FrameCase{"count_negative", put<std::int32_t>(240, -1), "it gives -1 as its number of kept forces"},
        FrameCase{"count_huge", put<std::int32_t>(240, std::numeric_limits<std::int32_t>::max()),
                  "it lists 2147483647 kept forces, which make a file of 240518168708 bytes, but it is 468 bytes long"},
        FrameCase{"version_0", put<std::int32_t>(0, 0), "its format version is 0, not 1"},
        FrameCase{"version_2", put<std::int32_t>(0, 2), "its format version is 2, not 1"},
        FrameCase{"slider_negative", put<std::int32_t>(8, -1), "its force slider value is -1, outside 0 to 200"},
        FrameCase{"slider_201", put<std::int32_t>(8, 201), "its force slider value is 201, outside 0 to 200"},
        FrameCase{"rotation_nan", put(12 + 4 * 5, kNaN),
                  "its molecule rotation holds a value that is not a finite number"},
        FrameCase{"current_rotation_infinite", put(112 + 4 * 8, -kInfinity),
                  "its arcball rotation holds a value that is not a finite number"},
        FrameCase{"translation_infinite", put(148 + 4 * 2, kInfinity),
                  "its molecule translation holds a value that is not a finite number"},
        FrameCase{"force_nan", put(kSecondRecord + 8, kNaN),
                  "kept force 2 of 2 (node 17) holds a value that is not a finite number"},
        FrameCase{"fraction_infinite", put(kRecord + 20, kInfinity),
                  "kept force 1 of 2 (node 3) holds a value that is not a finite number"},
        FrameCase{"kind_3", put<std::int32_t>(kSecondRecord + 24, 3),
                  "kept force 2 of 2 (node 17) has the mode selection kind 3, where only 0, 1 and 2 exist"},
        FrameCase{"kind_negative", put<std::int32_t>(kRecord + 24, -1),
                  "kept force 1 of 2 (node 3) has the mode selection kind -1, where only 0, 1 and 2 exist"},
        FrameCase{"listed_21", put<std::int32_t>(kRecord + 28, 21),
                  "kept force 1 of 2 (node 3) lists 21 modes, more than the 20 a force can list"},
        FrameCase{"count_below_0", put<std::int32_t>(kSecondRecord + 28, -4),
                  "kept force 2 of 2 (node 17) has the mode count -4"},
        // A save writes 1 or 0; anything else would be re-saved as 0.
        FrameCase{"save_forces_2", put<std::int32_t>(4, 2),
                  "its \"Save Forces\" state is 2, where only 0 and 1 exist"},
        FrameCase{"box_flag_7", put<std::int32_t>(164, 7), "its mode box 2 holds 7, where only 0 and 1 exist"},
        FrameCase{"box_flag_negative", put<std::int32_t>(160 + 4 * 19, -1),
                  "its mode box 20 holds -1, where only 0 and 1 exist"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// What the window writes in ordinary use, and what the restore judges later
// (node indices, modes beyond the network's), passes the frame.
INSTANTIATE_TEST_SUITE_P(
    Taken, SessionFrameCheck,
    ::testing::Values(FrameCase{"slider_0", put<std::int32_t>(8, 0), ""},
                      FrameCase{"slider_200", put<std::int32_t>(8, 200), ""},
                      FrameCase{"listed_20", put<std::int32_t>(kRecord + 28, 20), ""},
                      FrameCase{"slider_kind_beyond_20", put<std::int32_t>(kSecondRecord + 28, 350), ""},
                      FrameCase{"all_modes_kind", put<std::int32_t>(kSecondRecord + 24, 2), ""},
                      FrameCase{"node_beyond_network", put<std::int32_t>(kRecord, 1000000), ""},
                      FrameCase{"box_ticked", put<std::int32_t>(164, 1), ""},
                      FrameCase{"save_forces_ticked", put<std::int32_t>(4, 1), ""}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(SessionFileOpen, AMissingFileOrAFolderIsRefusedByName) {
  testsession::TemporaryFolder folder;
  const auto missing = folder.path() / "missing.qsf";
  const QZR::ParsedSession none = QZR::readSessionFile(missing);
  EXPECT_FALSE(none.record);
  // The ending is the system's own message for a missing file, so this comparison relies on POSIX
  // wording.
  EXPECT_EQ(none.problem,
            "The session file " + missing.string() + " cannot be opened: No such file or directory.");

  const QZR::ParsedSession folderRead = QZR::readSessionFile(folder.path());
  EXPECT_FALSE(folderRead.record);
  // For a folder only its path is required in the problem; the reason given may vary.
  EXPECT_NE(folderRead.problem.find(folder.path().string()), std::string::npos) << folderRead.problem;
}

}  // namespace
