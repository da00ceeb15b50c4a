/*
 * Checks the load box and the running-time estimate it displays. A node count and a count of timed
 * calls give seconds, the seconds choose a wording, and the box shows it until device instructions
 * overwrite the same label and button. The arithmetic and wording are tested as plain functions,
 * and a scripted clock makes the timing loop repeatable. Most box tests never show the window:
 * they read child widgets by object name, so those names must stay as they are. One test runs the
 * box modally and has to arrange its answers before exec() blocks.
 */
#include "app/dialogs/corvane_load_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "app/dialogs/load_estimate.h"
#include "modal_driver.h"
#include "platform/system/clock.h"

namespace {

const QString kMedium = "Medium size molecule detected, normal mode analysis expected to take approximately: ";
const QString kLarge = "Large molecule detected, normal mode analysis expected to take approximately: ";
const QString kSmall = "Small molecule detected, normal mode analysis expected to take less than a minute";

struct WordingCase {
  double seconds;
  QString text;
};

// gtest calls this when a case fails; without it the report would show the raw bytes of the
// struct.
void PrintTo(const WordingCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class EstimateWordingTest : public testing::TestWithParam<WordingCase> {};

TEST_P(EstimateWordingTest, SizeWordingFollowsHoursAndMinutes) {
  EXPECT_EQ(QZR::estimateText(GetParam().seconds), GetParam().text);
}

// The wordings change at exactly 60 and 3600 seconds: 59.9 is still small and 3599.9 still reads
// 59 mins. Minutes are cut, not rounded: 270 s is 4.5 minutes and reads 4, and 7384.4 s leaves
// 184.4 s after two hours and reads 3. The 1e13 case gives 2777777777 hours, more than a 32-bit
// signed int can hold.
INSTANTIATE_TEST_SUITE_P(Estimates, EstimateWordingTest,
                         testing::Values(WordingCase{0.0, kSmall}, WordingCase{59.9, kSmall},
                                         WordingCase{60.0, kMedium + "1 mins"}, WordingCase{270.0, kMedium + "4 mins"},
                                         WordingCase{3599.9, kMedium + "59 mins"},
                                         WordingCase{3600.0, kLarge + "1 hours and 0 mins"},
                                         WordingCase{7384.4, kLarge + "2 hours and 3 mins"},
                                         WordingCase{1e13, kLarge + "2777777777 hours and 46 mins"}),
                         [](const testing::TestParamInfo<WordingCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // point is dropped and the plus sign of an exponent replaced: 59.9
                           // becomes Seconds599 and 1e+13 becomes Seconds1ee13. New cases must
                           // still differ once the point is gone.
                           return "Seconds" +
                                  QString::number(info.param.seconds).remove('.').replace('+', 'e').toStdString();
                         });

TEST(EstimatedSeconds, CubeOfThreeTimesTheNodesOverTheTimedCallsRoundedHalfToEven) {
  // The expected figures follow (3 * nodes)^3 / calls / 1000, kept to one decimal. Here 3000 cubed
  // is 2.7e10, which over 100000 calls is 270000, so 270.0 seconds.
  EXPECT_DOUBLE_EQ(QZR::estimatedSeconds(1000, 100000), 270.0);
  // 30 cubed is 27000, and over 108 calls that gives exactly 0.25, halfway between two decimals.
  // The even digit wins, so 0.2; rounding halves up would pass the next line but fail this one.
  EXPECT_DOUBLE_EQ(QZR::estimatedSeconds(10, 108), 0.2);  // 0.25
  EXPECT_DOUBLE_EQ(QZR::estimatedSeconds(10, 36), 0.8);   // 0.75
  EXPECT_DOUBLE_EQ(QZR::estimatedSeconds(0, 15500), 0.0);
  // Three times a node count near the int range still cubes in double.
  EXPECT_GT(QZR::estimatedSeconds(2'000'000'000, 15500), 1e20);
}

// Readings of one microsecond-resolution counter, two per timed pass.
class ScriptedClock : public sys::Clock {
 public:
  explicit ScriptedClock(std::vector<std::int64_t> readings) : readings_(std::move(readings)) {}
  // at() throws once the script is used up, so a timing loop that runs a pass too many fails the
  // test instead of reading past the end.
  std::int64_t counter() override { return readings_.at(next_++); }
  std::int64_t frequency() override { return 1'000'000; }
  std::size_t used() const { return next_; }

 private:
  std::vector<std::int64_t> readings_;
  std::size_t next_ = 0;
};

TEST(TimedRandCalls, PassesGrowUntilOneTakesAMillisecondAndTheCountIsOneStepAhead) {
  // 999 us is still too short; 1000 us ends the timing after four passes
  // of 15000, 15500, 16000 and 16500 calls.
  ScriptedClock clock({0, 100, 200, 700, 1000, 1999, 3000, 4000});
  // The clock is set globally and points to a local object, so it is cleared again before that
  // object goes out of scope. The readings pair up as start and end, giving passes of 100, 500,
  // 999 and 1000 us.
  sys::setClock(&clock);
  const int calls = QZR::timedRandCalls();
  sys::setClock(nullptr);
  // The pass that lasted long enough made 16500 calls, but the count had already grown by another
  // 500 when the loop ended.
  EXPECT_EQ(calls, 17000);
  EXPECT_EQ(clock.used(), 8u);
}

// findChild gives null for an unknown object name and the result is used at once, so the name must
// exist in the box.
QString label(const QZR::CorvaneLoadBox& box, const char* name) { return box.findChild<QLabel*>(name)->text(); }
QString buttonText(const QZR::CorvaneLoadBox& box) { return box.findChild<QPushButton*>("okButton")->text(); }

TEST(CorvaneLoadBox, EstimateThenDeviceInstructionsReplaceTextsAndButton) {
  QZR::CorvaneLoadBox box;
  EXPECT_EQ(box.windowTitle(), "CorvaneLoadBox");
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(box.size(), QSize(810, 198));
  EXPECT_EQ(box.findChild<QGroupBox*>()->title(), "Corvane Elastic Network Startup Procedure");
  EXPECT_EQ(label(box, "instructionLabel"), "Setup the elastic network data using the button below to begin...");
  EXPECT_EQ(label(box, "instructionLabel2"), "");
  EXPECT_EQ(buttonText(box), "Setup Elastic Network");

  box.showEstimate(1000, 100000);
  EXPECT_EQ(label(box, "instructionLabel"), kMedium + "4 mins");
  EXPECT_EQ(buttonText(box), "Start normal mode analysis...");

  // Ten nodes cube to only 27000, so even the 36 calls used above would give less than a second
  // and the wording is the small one. The call also has to replace the earlier estimate.
  box.setOkButtonToDiagNow(false, 10);
  EXPECT_EQ(label(box, "instructionLabel"), kSmall);

  box.changeLabel(0);
  EXPECT_TRUE(label(box, "instructionLabel").startsWith("Move the haptic pointer"));
  EXPECT_EQ(buttonText(box), "Continue...");
}

// The expected texts are joined from these pieces. Each kind's upper text opens with kMove and
// each lower text ends with kTail, while kFront serves kinds 0 to 2 only, because kind 3 names
// button one instead.
const QString kMove =
    "Move the haptic pointer into the cube to navigate around the molecule. The molecule starts about 40 Å "
    "behind the cube: push the pointer against the back wall of the cube for about 9 seconds to bring it within "
    "reach.";
const QString kTail =
    "\n\nOptions including saving the force applied to each seperate atom can be found on the Elastic Network Options "
    "tab.\nFurther information on force application and saved forces can be found on the Elastic Network "
    "Information tab\n\n\nPlease press the button to continue...";
const QString kFront =
    "When in contact with a atom press and hold the front button on the device\nto begin applying "
    "force. When the button is released";
const QString kAgain = " and pressed again the molecule will return to its initial state.";

struct DeviceCase {
  int kind;
  const char* picture;
  QSize size;
  QString upper;
  QString lower;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class DeviceInstructionsTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceInstructionsTest, KindChoosesTextsPictureAndSize) {
  const DeviceCase& c = GetParam();
  QZR::CorvaneLoadBox box;
  box.changeLabel(c.kind);
  EXPECT_EQ(label(box, "instructionLabel"), c.upper);
  EXPECT_EQ(label(box, "instructionLabel2"), c.lower + kTail);
  EXPECT_EQ(box.size(), c.size);
  for (const char* picture : {"omniPictureBox", "desktopPictureBox", "premiumPictureBox", "novintPictureBox"}) {
    // isHidden() is asked rather than isVisible(), since the box itself is not shown here and
    // isVisible() would be false for every picture.
    EXPECT_EQ(!box.findChild<QLabel*>(picture)->isHidden(), QString(picture) == c.picture) << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeviceInstructionsTest,
    testing::Values(
        DeviceCase{0, "omniPictureBox", QSize(810, 800),
                   kMove + "\nThe back button on the haptic stylus will rotate the molecule.\n\n", kFront + kAgain},
        DeviceCase{1, "desktopPictureBox", QSize(810, 800), kMove + "\n\n",
                   kFront + " the molecule will return to its initial state."},
        DeviceCase{2, "premiumPictureBox", QSize(810, 800), kMove + "\n\n",
                   kFront + " the molecule will return to its initial state."},
        DeviceCase{3, "novintPictureBox", QSize(810, 900),
                   kMove + "\nButton two on the haptic stylus will rotate the molecule.\n\n",
                   "When in contact with a C Alpha atom press and hold button one on the device\nto begin applying "
                   "force. When the button is released" +
                       kAgain}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return "Kind" + std::to_string(info.param.kind); });

TEST(CorvaneLoadBox, UnknownKindChangesNothing) {
  QZR::CorvaneLoadBox box;
  box.showEstimate(1000, 100000);
  // Both sides of the range 0 to 3 are tried after an estimate is in place, so a change to the
  // text, the button or the size would be noticed.
  box.changeLabel(5);
  box.changeLabel(-1);
  EXPECT_EQ(label(box, "instructionLabel"), kMedium + "4 mins");
  EXPECT_EQ(buttonText(box), "Start normal mode analysis...");
  EXPECT_EQ(box.size(), QSize(810, 198));
}

TEST(CorvaneLoadBox, FalconBoxFitsTheScreenAndItsButtonEndsTheShowing) {
  QZR::CorvaneLoadBox box;
  box.changeLabel(3);
  EXPECT_FALSE(box.getNeedsToSetup());
  // The answer is registered first because exec() below does not return until the box is closed.
  testqt::whenModalShown([](QWidget* modal) {
    // Global positions are meaningful only once the window is on the screen, so the geometry
    // checks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
    auto* button = modal->findChild<QPushButton*>("okButton");
    const QRect screen = modal->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    const QLabel* lower = modal->findChild<QLabel*>("instructionLabel2");
    EXPECT_LE(lower->geometry().bottom(), button->geometry().top());
    modal->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("load_box_falcon.png"));
    // The device is drawn over the picture's grey ground.
    const QImage picture = modal->findChild<QLabel*>("novintPictureBox")->grab().toImage();
    int drawn = 0;
    // Every fourth pixel in both directions is sampled, so the count stands for about a sixteenth
    // of the picture.
    for (int y = 0; y < picture.height(); y += 4) {
      for (int x = 0; x < picture.width(); x += 4) drawn += picture.pixelColor(x, y) != QColor(105, 105, 105);
    }
    EXPECT_GT(drawn, 1000);
    QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(box.exec(), QDialog::Accepted);
  // The flag was false before the showing; pressing the button both accepts the dialog and sets
  // it.
  EXPECT_TRUE(box.getNeedsToSetup());
}

}  // namespace
