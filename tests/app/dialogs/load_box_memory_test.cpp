// The load box's memory line: three 3N x 3N matrices of doubles against
// the memory available, the start button off when they do not fit, and a
// Cancel that ends the showing declined.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdint>

#include "app/dialogs/corvane_load_box.h"
#include "app/dialogs/load_estimate.h"
#include "modal_driver.h"
#include "platform/system/memory.h"

namespace {

// Replaces the global memory query for as long as the object lives and clears it at the end of the
// scope, even when a check leaves the test early.
class ScriptedMemory {
 public:
  explicit ScriptedMemory(std::uint64_t bytes) {
    // The number is captured by value, so the query does not refer back to this object.
    sys::setMemoryQuery([bytes] { return bytes; });
  }
  ~ScriptedMemory() { sys::setMemoryQuery({}); }
};

TEST(LoadBoxMemory, TheNeedOfThreeMatricesAgainstWhatIsAvailable) {
  // 3 * 20000 is 60000 rows, squared 3.6e9 elements, times 8 bytes and three matrices. The element
  // count alone exceeds a signed 32-bit int.
  EXPECT_EQ(QZR::analysisMemoryBytes(20000), std::uint64_t{86400000000});
  EXPECT_EQ(QZR::analysisMemoryBytes(0), 0u);
  // Units are powers of 1024: 86400000000 bytes over 2^30 is 80.47, shown as 80.5 GB.
  EXPECT_EQ(QZR::memoryText(20000, std::uint64_t{15} << 30),
            QStringLiteral("Memory needed: 80.5 GB (three 60000 x 60000 matrices); available: 15.0 GB.\n"
                           "There is not enough memory for the normal mode analysis of 20000 nodes."));
  EXPECT_EQ(QZR::memoryText(1000, std::uint64_t{3} << 29),
            QStringLiteral("Memory needed: 206.0 MB (three 3000 x 3000 matrices); available: 1.5 GB."));
}

struct Case {
  std::uint64_t available;
  bool startable;
};

TEST(LoadBoxMemory, StartOnlyWhenTheAnalysisFitsAndCancelDeclines) {
  // 1000 nodes need about 206 MB, which fits in the first case's 1 GB but not in the second's 1
  // MB.
  for (const Case c : {Case{std::uint64_t{1} << 30, true}, Case{1 << 20, false}}) {
    SCOPED_TRACE(c.available);
    const ScriptedMemory memory(c.available);
    QZR::CorvaneLoadBox box;
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("memoryLabel"))->isHidden());
    EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("cancelButton"))->isHidden());
    box.setOkButtonToDiagNow(false, 1000, QZR::AnalysisSpeed{1.0, 1000, 3.0});
    box.showMemoryNeed(1000);
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled(), c.startable);
    testqt::whenModalShown([](QWidget* modal) {
      QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), QDialog::Rejected);
    EXPECT_FALSE(box.getNeedsToSetup());

    // The device instructions that follow a set-up have their one button.
    box.changeLabel(0);
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("memoryLabel"))->isHidden());
    EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("cancelButton"))->isHidden());
    // In the second case the button was disabled for lack of memory, so the instructions have to
    // enable it again or the box could not be continued.
    EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
  }
}

}  // namespace
