// A save that cannot be completed says why and leaves the file that stood
// under the name as it was, with no temporary file beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "app/session/session_file.h"
#include "network/files/binary_io.h"
#include "session_fixture.h"

namespace {

using testsession::fileBytes;

// The fixture puts a good file under the name before each test, so a refused save has something to
// spoil. The tests compare the returned message whole.
class FailedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    testsession::writeFileBytes(path_, kGoodBytes);
  }
  // The controls are the same in each test, so the outcome depends on the two blocks and on the
  // state of the disk.
  std::string save(const QZR::SessionBlockWriter& haptic, const QZR::SessionBlockWriter& forces) {
    QZR::SessionControls controls;
    controls.forceSlider = 10;
    return QZR::saveSessionFile(path_, controls, haptic, forces);
  }
  // The folder listing has to be exactly one name, so a temporary file left behind fails here even
  // when the old bytes are intact.
  void expectUntouched() {
    EXPECT_EQ(fileBytes(path_), kGoodBytes);
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"session.qsf"});
  }
  std::string failure(const std::string& why) const {
    return "The session file " + path_.string() + " could not be saved: " + why + ".";
  }

  const std::string kGoodBytes = "the session saved before";
  // Declared before path_, which is built from it: members are initialised in the order of
  // declaration.
  testsession::TemporaryFolder folder_;
  const std::filesystem::path path_ = folder_.path() / "session.qsf";
};

TEST_F(FailedSave, ATransformBlockOfTheWrongLengthWritesNothing) {
  const QZR::SessionBlockWriter short_block = [](std::ostream& out) { out.write("0123456789", 10); };
  EXPECT_EQ(save(short_block, testsession::forceBlockOf({})),
            failure("the view gave a transform block of 10 bytes instead of 148"));
  expectUntouched();
}

TEST_F(FailedSave, AForceBlockThatMiscountsItsRecordsWritesNothing) {
  // The block holds the count and no record. The file is therefore 244 bytes long, while one
  // listed force asks for 356: the record's 112 bytes are absent.
  const QZR::SessionBlockWriter miscounted = [](std::ostream& out) { network::binary::writeInt32(out, 1); };
  EXPECT_EQ(save(testsession::hapticBlockOf(testsession::movedTransform()), miscounted),
            failure("the session to be written is damaged: it lists 1 kept forces, which make a file of 356 bytes, "
                    "but it is 244 bytes long"));
  expectUntouched();
}

TEST_F(FailedSave, ANonFiniteTransformWritesNothing) {
  QZR::HapticTransform broken = testsession::movedTransform();
  broken.translation[1] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(save(testsession::hapticBlockOf(broken), testsession::forceBlockOf({})),
            failure("the session to be written is damaged: its molecule translation holds a value that is not a "
                    "finite number"));
  expectUntouched();
}

// The disk fills up halfway through the new file.
TEST_F(FailedSave, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // SIGXFSZ ends the process by default. Ignored, it lets the write fail with an error the save
  // can report.
  const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit drops, so it can be raised again. 100 bytes is less than the transform
  // block's 148 alone.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string result =
      save(testsession::hapticBlockOf(testsession::movedTransform()), testsession::forceBlockOf({}));
  // Limit and handler go back before the checks, whose own output may go to a file.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, handler);
  EXPECT_EQ(result, failure("File too large"));
  expectUntouched();
}

TEST(SessionSave, AFolderThatDoesNotExistIsReported) {
  testsession::TemporaryFolder folder;
  const auto path = folder.path() / "absent" / "session.qsf";
  EXPECT_EQ(QZR::saveSessionFile(path, QZR::SessionControls{}, testsession::hapticBlockOf(QZR::HapticTransform{}),
                                 testsession::forceBlockOf({})),
            "The session file " + path.string() + " could not be saved: No such file or directory.");
  // The missing folder must not be created on the way to the failure.
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
