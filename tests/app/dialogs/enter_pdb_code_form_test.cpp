/*
 * Checks that the PDB code form refuses to close through its button while the box is empty, and
 * that the typed code can be read after either way of closing. The fixture shows the form without
 * exec(), so the tests can click and type directly.
 */
#include "app/dialogs/enter_pdb_code_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class EnterPDBCodeFormTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog.show();
    box = dialog.findChild<QLineEdit*>("pdbTextBox");
    enter = dialog.findChild<QPushButton*>("enterData");
    ASSERT_TRUE(box && enter);
  }

  QZR::EnterPDBCodeForm dialog;
  QLineEdit* box = nullptr;
  QPushButton* enter = nullptr;
};

TEST_F(EnterPDBCodeFormTest, EnterClosesOnlyWithText) {
  QTest::mouseClick(enter, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());

  QTest::keyClicks(box, "1abc");
  QTest::mouseClick(enter, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.getPDBCode(), "1abc");
}

TEST_F(EnterPDBCodeFormTest, CodeArrivesInTheEightBitEncoding) {
  QTest::keyClicks(box, QStringLiteral("Å1"));
  QTest::mouseClick(enter, Qt::LeftButton);
  // "Å" is the two bytes C3 85 in UTF-8. The literal is split because a hex escape would otherwise
  // take the following "1" as another digit.
  EXPECT_EQ(dialog.getPDBCode(), "\xC3\x85" "1");
}

TEST_F(EnterPDBCodeFormTest, ClosingLeavesTextAsTyped) {
  QTest::keyClicks(box, " 9x");
  dialog.close();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.getPDBCode(), " 9x");
}

}  // namespace
