// The load box where the mouse drives the device: how the mouse pulls, with
// no device picture, even after a device's instructions were shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/dialogs/corvane_load_box.h"

namespace {

QString text(const QZR::CorvaneLoadBox& box, const char* name) { return box.findChild<QLabel*>(name)->text(); }

TEST(CorvaneLoadBox, MouseInstructionsSayHowTheMousePullsAndShowNoDevice) {
  QZR::CorvaneLoadBox box;
  box.changeLabel(3);
  box.showMouseInstructions();
  EXPECT_TRUE(text(box, "instructionLabel").startsWith("Move the mouse over the molecule"));
  EXPECT_TRUE(text(box, "instructionLabel2").startsWith("Press the left mouse button on an atom and drag to pull it."));
  EXPECT_TRUE(text(box, "instructionLabel2").endsWith("Please press the button to continue..."));
  EXPECT_EQ(box.findChild<QPushButton*>("okButton")->text(), "Continue...");
  for (const char* picture : {"omniPictureBox", "desktopPictureBox", "premiumPictureBox", "novintPictureBox"})
    EXPECT_TRUE(box.findChild<QLabel*>(picture)->isHidden()) << picture;
  const QLabel* lower = box.findChild<QLabel*>("instructionLabel2");
  EXPECT_GT(lower->height(), 120) << "the lower text has room without a picture";
  EXPECT_LE(lower->geometry().bottom(), box.findChild<QPushButton*>("okButton")->geometry().top());
}

}  // namespace
