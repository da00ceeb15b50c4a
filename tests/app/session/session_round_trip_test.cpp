// A session saved, read back and saved again from what was read: the same
// bytes, and every field where the file layout puts it.
#include <gtest/gtest.h>

#include <cstring>

#include "app/session/session_file.h"
#include "network/files/binary_io.h"
#include "session_fixture.h"

namespace {

using testsession::fileBytes;

// Ticks the first and the last box and leaves a gap at index 1, so a shifted or reversed order of
// the boxes would show.
QZR::SessionControls someControls() {
  QZR::SessionControls controls;
  controls.saveForces = true;
  controls.forceSlider = 25;
  for (int box : {0, 2, 19}) controls.modeBoxes[box] = true;
  return controls;
}

// Copies the bytes because an offset into a string need not be aligned for an int32. There is no
// range check: four bytes must exist from offset on.
std::int32_t int32At(const std::string& bytes, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(SessionRoundTrip, SavedReadAndSavedAgainGivesTheSameBytes) {
  testsession::TemporaryFolder folder;
  const auto first = folder.path() / "first.qsf";
  const auto second = folder.path() / "second.qsf";
  const QZR::HapticTransform transform = testsession::movedTransform();
  const std::vector<AppliedForceRecord> forces = testsession::twoKeptForces();

  ASSERT_EQ(QZR::saveSessionFile(first, someControls(), testsession::hapticBlockOf(transform),
                                 testsession::forceBlockOf(forces)),
            "");
  const std::string bytes = fileBytes(first);
  // Fatal on a mismatch, since the reads below trust these 468 bytes to be there.
  ASSERT_EQ(bytes.size(), 244u + 2 * 112u);
  EXPECT_EQ(int32At(bytes, 0), 1);
  EXPECT_EQ(int32At(bytes, 4), 1);
  EXPECT_EQ(int32At(bytes, 8), 25);
  // The block is 16 + 9 + 9 + 3 floats, or 148 bytes, and fills 12 to 159. The mode boxes follow
  // at 160, four bytes each, so index 19 lands at 160 + 76 = 236.
  EXPECT_EQ(std::memcmp(bytes.data() + 12, &transform, 148), 0);
  EXPECT_EQ(int32At(bytes, 160), 1);      // box 1
  EXPECT_EQ(int32At(bytes, 164), 0);      // box 2
  EXPECT_EQ(int32At(bytes, 168), 1);      // box 3
  EXPECT_EQ(int32At(bytes, 236), 1);      // box 20
  EXPECT_EQ(int32At(bytes, 240), 2);      // n
  EXPECT_EQ(int32At(bytes, 244), 3);      // first record's node
  EXPECT_EQ(int32At(bytes, 244 + 112), 17);

  const QZR::ParsedSession read = QZR::readSessionFile(first);
  ASSERT_TRUE(read.record) << read.problem;
  const QZR::SessionRecord& record = *read.record;
  EXPECT_TRUE(record.saveForcesTicked());
  EXPECT_EQ(record.forceSlider, 25);
  EXPECT_TRUE(record.modeBoxTicked(0));
  EXPECT_FALSE(record.modeBoxTicked(1));
  EXPECT_EQ(std::memcmp(&record.haptic, &transform, sizeof transform), 0);
  ASSERT_EQ(record.forces.size(), 2u);
  // Compares the records whole, including the mode slots beyond each count.
  EXPECT_EQ(std::memcmp(record.forces.data(), forces.data(), 2 * sizeof(AppliedForceRecord)), 0);

  // The second save takes everything from the record and nothing from the original values, so a
  // field lost in reading would change the bytes.
  ASSERT_EQ(QZR::saveSessionFile(second, testsession::controlsOf(record), testsession::hapticBlockOf(record.haptic),
                                 testsession::forceBlockOf(record.forces)),
            "");
  EXPECT_EQ(fileBytes(second), bytes);
}

// The count is still written as 0 when there are no forces, which makes 244 bytes the smallest
// complete session.
TEST(SessionRoundTrip, NoKeptForcesMakeA244ByteFile) {
  testsession::TemporaryFolder folder;
  const auto path = folder.path() / "empty.qsf";
  ASSERT_EQ(QZR::saveSessionFile(path, QZR::SessionControls{}, testsession::hapticBlockOf(QZR::HapticTransform{}),
                                 testsession::forceBlockOf({})),
            "");
  EXPECT_EQ(fileBytes(path).size(), 244u);
  const QZR::ParsedSession read = QZR::readSessionFile(path);
  ASSERT_TRUE(read.record) << read.problem;
  EXPECT_TRUE(read.record->forces.empty());
  EXPECT_FALSE(read.record->saveForcesTicked());
}

TEST(SessionRoundTrip, ASaveReplacesTheSessionThatStoodThereAndLeavesNothingElse) {
  testsession::TemporaryFolder folder;
  const auto path = folder.path() / "session.qsf";
  // The old content is shorter than a session and is no session itself, so saving must not depend
  // on what the file held.
  testsession::writeFileBytes(path, "an older file of another length");
  ASSERT_EQ(QZR::saveSessionFile(path, someControls(), testsession::hapticBlockOf(testsession::movedTransform()),
                                 testsession::forceBlockOf(testsession::twoKeptForces())),
            "");
  EXPECT_EQ(fileBytes(path).size(), 244u + 2 * 112u);
  // Finding a single name shows that the save leaves no helper file behind in the folder.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"session.qsf"});
}

}  // namespace
