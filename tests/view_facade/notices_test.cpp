// The device's notices as the view shows them.
#include <gtest/gtest.h>

#include "facade_fixture.h"
#include "haptics/haptics.h"

namespace facadetest {
namespace {

// Stands in for a notice box without blocking: showModal counts the call and returns at once with
// the scripted way of closing, and isTicked gives the scripted tick.
class ScriptedNotice : public OpenGLForm::NoticeForm {
 public:
  ScriptedNotice(bool ticked, bool closedWithButton) : ticked_(ticked), button_(closedWithButton) {}
  bool showModal() override {
    ++shown;
    return button_;
  }
  bool isTicked() const override { return ticked_; }
  int shown = 0;

 private:
  bool ticked_, button_;
};

class Notices : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(openDevice(Device::Simulated));
    errors = view->haptics->getMyErrors();
  }
  // The slot owns the notice. The returned pointer is only for reading the count and dies when the
  // slot is refilled or the view is destroyed.
  ScriptedNotice* install(std::unique_ptr<OpenGLForm::NoticeForm>& slot, bool ticked, bool button) {
    auto notice = std::make_unique<ScriptedNotice>(ticked, button);
    ScriptedNotice* raw = notice.get();
    slot = std::move(notice);
    return raw;
  }
  Errors* errors = nullptr;
};

// Each check shows one notice at most, force before velocity. The first returns true because the
// force box is ticked, the second shows the velocity notice and returns false, and the third finds
// both flags cleared and shows nothing.
TEST_F(Notices, AnExceededForceIsToldOnceAndItsBoxDisablesForces) {
  ScriptedNotice* force = install(view->forceError, true, true);
  ScriptedNotice* velocity = install(view->velError, false, true);
  errors->forceExceeded = true;
  errors->velocityExceeded = true;
  EXPECT_TRUE(view->checkErrorsinHaptics());
  EXPECT_FALSE(errors->forceExceeded);
  EXPECT_TRUE(errors->velocityExceeded);  // the next check's
  EXPECT_FALSE(view->checkErrorsinHaptics());
  EXPECT_FALSE(view->checkErrorsinHaptics());
  EXPECT_EQ(force->shown, 1);
  EXPECT_EQ(velocity->shown, 1);
  EXPECT_FALSE(view->waitingForUser);
}

TEST_F(Notices, ASlowRateWaitsForOkAndIsNotShownWhenTheUserSaidNever) {
  const struct {
    bool never, ok;
    int shown;
    bool flagAfter, waiting;
  } cases[] = {{true, true, 0, true, false}, {false, true, 1, false, false}, {false, false, 1, true, true}};
  for (const auto& c : cases) {
    ScriptedNotice* slow = install(view->hapticSlowError, c.never, c.ok);
    // Cleared for each case, since a pending wait would hold back the notice. The case closed
    // without OK comes last on purpose: it leaves the flag set for the check after the loop.
    view->waitingForUser = false;
    errors->rateTooSlow = true;
    EXPECT_FALSE(view->checkErrorsinHaptics());
    EXPECT_EQ(slow->shown, c.shown);
    EXPECT_EQ(errors->rateTooSlow, c.flagAfter);
    EXPECT_EQ(view->waitingForUser, c.waiting);
  }
  // While the user is asked nothing else is shown.
  ScriptedNotice* pen = install(view->spherePenError, false, true);
  errors->spherePenetrated = true;
  EXPECT_FALSE(view->checkErrorsinHaptics());
  EXPECT_EQ(pen->shown, 0);
}

}  // namespace
}  // namespace facadetest
