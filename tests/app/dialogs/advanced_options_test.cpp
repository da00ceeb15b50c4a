/*
 * Operates the stereo options dialog through its child widgets and checks what it sends to a view
 * and shows in its label. The fixture connects a recording view, enables the stereo controls and
 * shows the dialog before each of its tests. Two further tests build the dialog by hand, to cover
 * the controls before they are enabled and the dialog without a view. The slider counts in tenths,
 * so position 50 means a separation of 5.
 */
#include "app/dialogs/advanced_options.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <vector>

#include "app/dialogs/stereo_view.h"
#include "modal_driver.h"

namespace {

// Keeps what the options told it, as the view would.
class RecordingView : public QZR::StereoView {
 public:
  // Keeps each switch instead of the last state, so a doubled or missing notification is noticed.
  void set3DMode(bool on) override { stereo.push_back(on); }
  void toggleEyeSeperation() override { separation = -separation; }
  void setEyeSeperation(float value) override { separation = value; }
  std::vector<bool> stereo;
  // Starts at the same 5 that the dialog shows at first, so cases in which nothing is sent still
  // compare equal.
  float separation = 5.0f;
};

class AdvancedOptionsTest : public testing::Test {
 protected:
  // The view is handed over before the controls are enabled. Waiting for exposure lets simulated
  // keys and clicks reach a window that is really on screen; if it fails, GoogleTest skips the
  // test body.
  void SetUp() override {
    options.recieveOGL(&view);
    options.enableStereoOptions();
    options.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  }
  // Gives null for an unknown object name, and callers use the result unchecked, so the names must
  // match those set in the dialog.
  template <typename T>
  T* child(const char* name) {
    return options.findChild<T*>(name);
  }
  QString label() { return child<QLabel>("label2")->text(); }
  // Declared before the dialog that receives its address, so it is destroyed after it.
  RecordingView view;
  QZR::AdvancedOptions options;
};

struct SliderCase {
  const char* name;
  std::vector<Qt::Key> keys;
  QString label;
  double separation;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EyeSeparationTest : public AdvancedOptionsTest, public testing::WithParamInterface<SliderCase> {};

TEST_P(EyeSeparationTest, SliderMovesSendATenthOfThePosition) {
  auto* slider = child<QSlider>("trackBar1");
  slider->setFocus();
  // Each arrow key moves the slider by 1: five times Right goes from 50 to 55, shown as 5.5, and
  // one Left gives 49, shown as 4.9. End reaches 200, hence 20.
  for (const Qt::Key key : GetParam().keys) QTest::keyClick(slider, key);
  EXPECT_EQ(label(), GetParam().label);
  EXPECT_FLOAT_EQ(view.separation, static_cast<float>(GetParam().separation));
  EXPECT_DOUBLE_EQ(options.getEyeSeperation(), GetParam().separation);
}

INSTANTIATE_TEST_SUITE_P(Moves, EyeSeparationTest,
                         testing::Values(SliderCase{"Start", {}, "Eye Seperation: 5", 5.0},
                                         SliderCase{"Zero", {Qt::Key_Home}, "Eye Seperation: 0", 0.0},
                                         SliderCase{"Maximum", {Qt::Key_End}, "Eye Seperation: 20", 20.0},
                                         SliderCase{"FiveSteps",
                                                    {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                                     Qt::Key_Right},
                                                    "Eye Seperation: 5.5",
                                                    5.5},
                                         SliderCase{"StepDown", {Qt::Key_Left}, "Eye Seperation: 4.9", 4.9}),
                         [](const testing::TestParamInfo<SliderCase>& info) { return info.param.name; });

TEST_F(AdvancedOptionsTest, SliderSetByTheProgramSendsNothing) {
  // setValue changes the position without the slider action that a key press or triggerAction
  // raises, so label and view stay at 5 instead of going to 12.
  child<QSlider>("trackBar1")->setValue(120);
  EXPECT_EQ(label(), "Eye Seperation: 5");
  EXPECT_FLOAT_EQ(view.separation, 5.0f);
}

TEST_F(AdvancedOptionsTest, StereoBoxSwitchesModeAndSwapEyesNegatesOnEveryChange) {
  QTest::mouseClick(child<QCheckBox>("qBStereoChecked"), Qt::LeftButton);
  QTest::mouseClick(child<QCheckBox>("qBStereoChecked"), Qt::LeftButton);
  EXPECT_EQ(view.stereo, (std::vector<bool>{true, false}));
  auto* swap = child<QCheckBox>("swapEyesChecked");
  QTest::mouseClick(swap, Qt::LeftButton);
  EXPECT_FLOAT_EQ(view.separation, -5.0f);
  QTest::mouseClick(swap, Qt::LeftButton);
  EXPECT_FLOAT_EQ(view.separation, 5.0f);
}

TEST(AdvancedOptions, StereoControlsDisabledUntilEnabledButCloseWorks) {
  RecordingView view;
  QZR::AdvancedOptions options;
  options.recieveOGL(&view);
  EXPECT_EQ(options.windowTitle(), "AdvancedOptions");
  EXPECT_EQ(options.findChild<QGroupBox*>()->title(), "Stereo Viewing Options");
  // Arranged before exec(), which blocks until the dialog is closed from inside this callback.
  testqt::whenModalShown([](QWidget* modal) {
    auto* stereo = modal->findChild<QCheckBox*>("qBStereoChecked");
    EXPECT_FALSE(stereo->isEnabled());
    EXPECT_FALSE(modal->findChild<QSlider*>("trackBar1")->isEnabled());
    // Qt drops mouse clicks on a disabled widget, so the box stays unchecked and the view hears
    // nothing.
    QTest::mouseClick(stereo, Qt::LeftButton);
    QTest::mouseClick(modal->findChild<QPushButton*>("close"), Qt::LeftButton);
  });
  options.exec();
  EXPECT_TRUE(view.stereo.empty());
  EXPECT_FALSE(options.findChild<QCheckBox*>("qBStereoChecked")->isChecked());
}

TEST(AdvancedOptions, ControlsWithoutAViewDoNothing) {
  QZR::AdvancedOptions options;
  options.enableStereoOptions();
  options.findChild<QCheckBox*>("qBStereoChecked")->setChecked(true);
  options.findChild<QCheckBox*>("swapEyesChecked")->setChecked(true);
  // Acts like a user's move to the end, position 200, so the dialog's own value becomes 20 even
  // with no view to tell.
  options.findChild<QSlider*>("trackBar1")->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_DOUBLE_EQ(options.getEyeSeperation(), 20.0);
}

}  // namespace
