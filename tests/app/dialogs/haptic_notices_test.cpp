/*
 * Exercises the haptic notices, the device chooser, the program options and the start-up window by
 * pressing their buttons and reading back their answers. The four notices share one parameterised
 * fixture for texts and closing, and separate tests cover what differs between them. Where a
 * dialog runs through exec(), its answer is registered first, because exec() returns only after
 * closing; the others are shown without blocking and clicked directly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/dialogs/device_chooser.h"
#include "app/dialogs/haptic_notice.h"
#include "app/dialogs/initial_processing_view.h"
#include "app/dialogs/program_options.h"
#include "modal_driver.h"

namespace {

QStringList labelsOf(const QWidget& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

struct NoticeCase {
  const char* name;
  // Returns the common base class, so one test body can handle all notices; the object is built
  // inside the test, when widgets can exist.
  std::function<std::unique_ptr<QZR::HapticNotice>()> make;
  QString windowTitle;
  QString frameTitle;
  QString message;
  // Object names are part of the case because the slow rate notice names its check box and button
  // differently from the force notices.
  QString checkBoxName;
  QString checkBoxText;
  QString buttonName;
  QString buttonText;
};

// Keeps failure messages down to the case name.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class HapticNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(HapticNoticeTest, ShowsItsTextsWithTheBoxUnticked) {
  const NoticeCase& c = GetParam();
  // The notice is never shown here, so its texts must already be in place after construction.
  const std::unique_ptr<QZR::HapticNotice> notice = c.make();
  EXPECT_EQ(notice->windowTitle(), c.windowTitle);
  const auto* frame = notice->findChild<QGroupBox*>();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->title(), c.frameTitle);
  const QStringList labels = labelsOf(*notice);
  EXPECT_TRUE(labels.contains(c.message)) << c.message.toStdString();
  EXPECT_TRUE(labels.contains("Press OK to remove this message."));
  const auto* box = notice->findChild<QCheckBox*>(c.checkBoxName);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text(), c.checkBoxText);
  // A ticked box at the start would switch something off that the user never asked for.
  EXPECT_FALSE(box->isChecked());
  const auto* button = notice->findChild<QPushButton*>(c.buttonName);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text(), c.buttonText);
}

TEST_P(HapticNoticeTest, ButtonClosesTheModalNotice) {
  const std::unique_ptr<QZR::HapticNotice> notice = GetParam().make();
  const QString buttonName = GetParam().buttonName;
  // Capturing by reference is fine, because the callback runs inside exec() below while the locals
  // are still alive.
  testqt::whenModalShown([&](QWidget* modal) {
    QTest::mouseClick(modal->findChild<QPushButton*>(buttonName), Qt::LeftButton);
  });
  notice->exec();
  EXPECT_FALSE(notice->isVisible());
}

// One factory for each notice class, all with the signature that NoticeCase::make stores.
template <typename Notice>
std::unique_ptr<QZR::HapticNotice> make() {
  return std::make_unique<Notice>();
}

const QString kHapticsTitle = "Haptics Feedback Error";

INSTANTIATE_TEST_SUITE_P(
    Notices, HapticNoticeTest,
    testing::Values(
        NoticeCase{"Force", make<QZR::HapticsForceErrorForm>, kHapticsTitle, "Haptic Force Exceeded",
                   "You have exceeded the maximum force for the device.", "disableForces", "Disable Forces",
                   "okButton", "Ok"},
        NoticeCase{"Velocity", make<QZR::HapticsVelErrorForm>, kHapticsTitle, "Haptic Velocity Exceeded",
                   "You have exceeded the maximum velocity for the device.", "disableForces", "Disable Forces",
                   "okButton", "Ok"},
        NoticeCase{"SpherePenetration", make<QZR::HapticsSpherePenetrationErrorForm>, kHapticsTitle,
                   "Atom Surface Penetrated", "You have penetrated the surface of an Atom.", "disableForces",
                   "Disable Forces", "okButton", "Ok"},
        NoticeCase{"SlowRate", make<QZR::SlowHapticErrorBox>, "Haptic Feedback Error", "Error In Haptic Rate",
                   "Your computer is running at a rate too slow for haptic feedback", "toggleSlowError",
                   "Tick the box to never show this message again", "OK", "OK"}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

TEST(HapticsErrorForm, ClosedWithTheCloseBoxStillAnswersWithTheBox) {
  QZR::HapticsVelErrorForm notice;
  notice.show();
  // The space key toggles the focused box wherever its mark is drawn, whereas a click in the
  // middle of a wide box could miss it.
  QTest::keyClick(notice.findChild<QCheckBox*>("disableForces"), Qt::Key_Space);
  notice.close();
  EXPECT_FALSE(notice.isVisible());
  // The answer follows the tick alone, however the notice was closed.
  EXPECT_TRUE(notice.getHapticState());
  // Shown again, the box keeps its tick.
  notice.show();
  QTest::mouseClick(notice.findChild<QPushButton*>("okButton"), Qt::LeftButton);
  EXPECT_TRUE(notice.getHapticState());
}

// Closing the window counts as a refusal in the dialog result, but getToggled keeps reporting the
// box, so the two have to be read separately.
TEST(SlowHapticErrorBox, OkGivesResultOkAndTheCloseBoxCancel) {
  QZR::SlowHapticErrorBox notice;
  auto* ok = notice.findChild<QPushButton*>("OK");
  EXPECT_TRUE(ok->font().bold());
  testqt::whenModalShown([](QWidget* modal) {
    QTest::keyClick(modal->findChild<QCheckBox*>("toggleSlowError"), Qt::Key_Space);
    QTest::mouseClick(modal->findChild<QPushButton*>("OK"), Qt::LeftButton);
  });
  EXPECT_EQ(notice.exec(), QDialog::Accepted);
  EXPECT_TRUE(notice.getToggled());
  // The same object runs again without touching the box, so the tick from the first run is still
  // set when it closes.
  testqt::whenModalShown([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(notice.exec(), QDialog::Rejected);
  EXPECT_TRUE(notice.getToggled());
}

TEST(DeviceChooser, AnswersWithTheFirstMakerPressedInTheOrderSensableNovint) {
  QZR::DeviceChooser chooser;
  EXPECT_EQ(chooser.windowTitle(), "DeviceChooser");
  EXPECT_EQ(chooser.findChild<QGroupBox*>()->title(), "Please Select a Device");
  // Masking both flags at once means that neither button may be present.
  EXPECT_FALSE(chooser.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(chooser.getDeviceType(), "No Device");
  // One chooser serves both rounds, so after the second one both makers have been pressed; the
  // answer then has to be "sensable".
  for (const char* button : {"novintFalconButton", "phantomDeviceButton"}) {
    chooser.show();
    auto* pressed = chooser.findChild<QPushButton*>(button);
    ASSERT_TRUE(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    // Compared as strings, since == on two char pointers would compare addresses.
    if (std::string(button) == "novintFalconButton") {
      EXPECT_EQ(chooser.getDeviceType(), "novint");
    }
  }
  EXPECT_EQ(chooser.findChild<QPushButton*>("phantomDeviceButton")->text(), "Sensable Technologies");
  EXPECT_EQ(chooser.findChild<QPushButton*>("novintFalconButton")->text(), "Novint Falcon");
  EXPECT_EQ(chooser.getDeviceType(), "sensable");
}

TEST(ProgramOptions, CannotBeClosedWithoutChoosing) {
  QZR::ProgramOptions options;
  EXPECT_EQ(options.windowTitle(), "Program Options");
  EXPECT_EQ(options.findChild<QGroupBox*>()->title(), "What is the Programs Main Use?");
  EXPECT_FALSE(options.windowFlags() & Qt::WindowCloseButtonHint);
  // Before a choice the mode is -1, which differs from both real answers, 1 and 2.
  EXPECT_EQ(options.getMyLoadMode(), -1);
  testqt::whenModalShown([](QWidget* modal) {
    // Both usual ways out, closing the window and Escape, must be ignored; only then is a button
    // pressed, which also lets exec() return.
    modal->close();
    QTest::keyClick(modal, Qt::Key_Escape);
    EXPECT_TRUE(modal->isVisible());
    auto* vesk = modal->findChild<QPushButton*>("loadVesk");
    EXPECT_EQ(vesk->text(), "VESK Exploration");
    QTest::mouseClick(vesk, Qt::LeftButton);
  });
  EXPECT_EQ(options.exec(), QDialog::Accepted);
  EXPECT_EQ(options.getMyLoadMode(), 2);
  // A second run of the same object shows that a new choice replaces the earlier mode 2 with 1.
  testqt::whenModalShown([](QWidget* modal) {
    auto* xrk = modal->findChild<QPushButton*>("loadXRK");
    EXPECT_EQ(xrk->text(), "Elastic Network Exploration");
    QTest::mouseClick(xrk, Qt::LeftButton);
  });
  options.exec();
  EXPECT_EQ(options.getMyLoadMode(), 1);
}

TEST(InitialProcessingView, ShowsTheStartUpStepsAboveOtherWindowsAndItsButtonCloses) {
  QZR::InitialProcessingView view;
  EXPECT_EQ(view.windowTitle(), "Initial Processing");
  EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
  // With no close button in the title bar, the window's own button is the visible way to dismiss
  // it.
  EXPECT_FALSE(view.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(view.findChild<QGroupBox*>()->title(), "Corvane VESK Startup Procedure");
  const QStringList labels = labelsOf(view);
  for (const char* text : {"First entry into Corvane VESK.", "Please press the button to begin initial processing",
                           "Note: The original undeformed structure will be used",
                           "Please wait for initial processing to complete..."})
    EXPECT_TRUE(labels.contains(text)) << text;
  EXPECT_EQ(view.findChild<QLabel*>("instructionLabel")->text(), "First entry into Corvane VESK.");
  // The second instruction line exists from the start but is empty.
  EXPECT_EQ(view.findChild<QLabel*>("instructionLabel2")->text(), "");
  view.show();
  auto* button = view.findChild<QPushButton*>("okButton");
  EXPECT_EQ(button->text(), "Setup VESK");
  // The window was opened with show(), so the click can be sent directly and the window is hidden
  // once it returns.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(view.isVisible());
}

}  // namespace
