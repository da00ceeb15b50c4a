// The device's notices as the main window hands them to its view: raised
// through the view's error check, each shows as its own modal window, and
// what the user ticks is what the check answers.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "haptics/haptics.h"
#include "modal_driver.h"
#include "platform/hdal/simulated_device.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

class HapticNoticesWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::Backend::Simulated);
    hdal::sim::setManualStepping(true);
    makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    int deviceKind = 0;
    ASSERT_TRUE(window->view().initiliseHaptics({}, nullptr, nullptr, nullptr, nullptr, deviceKind));
    errors = window->view().haptics->getMyErrors();
  }
  void TearDown() override {
    WindowTest::TearDown();
    hdal::sim::reset();
    hdal::sim::setManualStepping(false);
  }

  // Answers the next notice: checks what it shows, ticks its box when told
  // and presses its button.
  void answerNotice(const QString& frameTitle, const char* boxName, const char* buttonName, bool tick) {
    testqt::whenModalShown([=](QWidget* modal) {
      EXPECT_EQ(modal->findChild<QGroupBox*>()->title(), frameTitle);
      auto* box = modal->findChild<QCheckBox*>(boxName);
      ASSERT_TRUE(box);
      if (tick != box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
      QTest::mouseClick(modal->findChild<QPushButton*>(buttonName), Qt::LeftButton);
    });
  }

  Errors* errors = nullptr;
};

TEST_F(HapticNoticesWindowTest, EachDeviceFaultShowsItsNoticeAndTheBoxDecidesWhetherForcesGoOff) {
  const struct {
    const char* name;
    bool Errors::*flag;
    QString frameTitle;
    bool tick;
  } cases[] = {
      {"force", &Errors::forceExceeded, "Haptic Force Exceeded", true},
      {"velocity", &Errors::velocityExceeded, "Haptic Velocity Exceeded", false},
      {"penetration", &Errors::spherePenetrated, "Atom Surface Penetrated", true},
  };
  for (const auto& c : cases) {
    errors->*c.flag = true;
    answerNotice(c.frameTitle, "disableForces", "okButton", c.tick);
    EXPECT_EQ(window->view().checkErrorsinHaptics(), c.tick) << c.name;
    EXPECT_FALSE(errors->*c.flag) << c.name;
    EXPECT_FALSE(window->view().waitingForUser) << c.name;
  }
}

// Ticked "never show", the slow-rate notice is not shown again for the run.
TEST_F(HapticNoticesWindowTest, ASlowRateIsToldUntilTheUserAsksNeverToSeeItAgain) {
  errors->rateTooSlow = true;
  answerNotice("Error In Haptic Rate", "toggleSlowError", "OK", true);
  EXPECT_FALSE(window->view().checkErrorsinHaptics());
  EXPECT_FALSE(errors->rateTooSlow);
  EXPECT_FALSE(window->view().waitingForUser);

  errors->rateTooSlow = true;
  EXPECT_FALSE(window->view().checkErrorsinHaptics());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(errors->rateTooSlow);
}

}  // namespace
}  // namespace windowtest
