// The data source dialog, the load estimate box and the tutorial pop-up are
// left only through their own buttons.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "app/dialogs/corvane_load_box.h"
#include "app/dialogs/data_ops.h"
#include "app/dialogs/screen_placement.h"
#include "app/dialogs/tutorial_pop_up.h"

namespace {

struct DialogCase {
  const char* name;
  // A factory instead of a dialog, because test parameters are copied and a QDialog can't be.
  std::function<std::unique_ptr<QDialog>()> make;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class ButtonClosedDialogTest : public testing::TestWithParam<DialogCase> {};

TEST_P(ButtonClosedDialogTest, CloseRequestAndEscapeLeaveItOpenCentredOnTheScreen) {
  const std::unique_ptr<QDialog> dialog = GetParam().make();
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  // close() returns false when the dialog ignores the close event.
  EXPECT_FALSE(dialog->close());
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  // Escape normally ends in reject(), so the direct call must be refused as well.
  dialog->reject();
  EXPECT_TRUE(dialog->isVisible());
  const QRect screen = dialog->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(dialog->geometry()));
  // Allows two pixels in total for the rounding of halves when sizes are odd.
  EXPECT_LE((dialog->geometry().center() - screen.center()).manhattanLength(), 2);
  // done() hides the dialog with a result, the way its own buttons would end it, where reject() is
  // refused.
  dialog->done(QDialog::Accepted);
}

template <typename Dialog>
std::unique_ptr<QDialog> make() {
  return std::make_unique<Dialog>();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ButtonClosedDialogTest,
                         testing::Values(DialogCase{"DataOps", make<QZR::DataOps>},
                                         DialogCase{"LoadBox", make<QZR::CorvaneLoadBox>},
                                         DialogCase{"TutorialPopUp", make<QZR::TutorialPopUp>}),
                         [](const testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

TEST(ScreenPlacement, TooLargeWindowIsCutToTheRoomAndCentred) {
  // Width 810 fits, so x = (1280 - 810) / 2 = 235; height 900 doesn't and is cut to 768 at y = 0.
  EXPECT_EQ(QZR::centredWithin(QSize(810, 900), QRect(0, 0, 1280, 768)), QRect(235, 0, 810, 768));
  // The room's own offset counts: x = 100 + 480 / 2 = 340 and y = 50 + 424 / 2 = 262.
  EXPECT_EQ(QZR::centredWithin(QSize(800, 600), QRect(100, 50, 1280, 1024)), QRect(340, 262, 800, 600));
}

}  // namespace
