/*
 * Types a value into the input dialog, leaves it in one of four ways and checks the result code
 * and the value handed back. Accepting returns the text untouched, including its outer blanks, and
 * rejecting returns an empty string even though text was typed.
 */
#include "app/dialogs/input_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "modal_driver.h"

namespace {

struct InputCase {
  const char* name;
  // Runs inside the modal loop and must close the dialog, or exec() would not return.
  std::function<void(QWidget*)> finish;  // how the user leaves the dialog
  int result;
  QString value;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

void click(QWidget* dialog, const char* button) {
  QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
}

class InputDialogTest : public testing::TestWithParam<InputCase> {};

TEST_P(InputDialogTest, OkTakesTextAsTypedCancelTakesNothing) {
  const InputCase& c = GetParam();
  MyNamespace::InputDialog dialog;
  testqt::whenModalShown([&c](QWidget* modal) {
    auto* box = modal->findChild<QLineEdit*>("txtInput");
    ASSERT_TRUE(box);
    // A fresh dialog starts empty, so the value checked later comes from the typing alone.
    EXPECT_TRUE(box->text().isEmpty());
    QTest::keyClicks(box, " 1,6 ");
    c.finish(modal);
  });
  EXPECT_EQ(dialog.exec(), c.result);
  EXPECT_EQ(dialog.getValue(), c.value);
}

// The Return and Escape keys are sent to the edit field, not to a button, and have to give the
// same outcome as OK and Cancel.
INSTANTIATE_TEST_SUITE_P(
    Endings, InputDialogTest,
    testing::Values(
        InputCase{"OkButton", [](QWidget* d) { click(d, "cmdOK"); }, QDialog::Accepted, " 1,6 "},
        InputCase{"EnterKey", [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>("txtInput"), Qt::Key_Return); },
                  QDialog::Accepted, " 1,6 "},
        InputCase{"CancelButton", [](QWidget* d) { click(d, "cmdCancel"); }, QDialog::Rejected, ""},
        InputCase{"EscapeKey", [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>("txtInput"), Qt::Key_Escape); },
                  QDialog::Rejected, ""}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

}  // namespace
