/*
 * Types cutoff values into the dialog, presses its enter button and checks the stored value,
 * whether the dialog closes, the hint colour and the console text. Values from 7 on are stored and
 * close it; smaller ones are stored too but leave it open for another try. Text that can't be read
 * keeps the previous value, which is -1 in a new dialog. Two further tests run it modally to cover
 * closing without an entry and the Return key.
 */
#include "app/dialogs/cutoff_input.h"
#include "tests/support/console_capture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "modal_driver.h"

namespace {

const std::string kUnformatted = "The String* is not formatted as a float.\n";
const std::string kOverflow = "The conversion from String*-to-float overflowed.\n";

struct CutoffCase {
  const char* name;
  // All go into the same dialog, so later entries meet the value and hint colour left by earlier
  // ones.
  std::vector<QString> entries;  // each typed and sent with "Enter"
  bool closes;
  float rc;
  std::string console;
  bool red;  // the hint turns red on the first entry below 7 and stays so
};

void PrintTo(const CutoffCase& c, std::ostream* os) { *os << c.name; }

class CutoffInputTest : public testing::TestWithParam<CutoffCase> {};

TEST_P(CutoffInputTest, EnterStoresValueAndClosesFromSevenOn) {
  const CutoffCase& c = GetParam();
  QZR::CutoffInput dialog;
  dialog.show();
  auto* box = dialog.findChild<QLineEdit*>("textBox1");
  auto* enter = dialog.findChild<QPushButton*>("loadFromCorv");
  auto* hint = dialog.findChild<QLabel*>("label4");
  ASSERT_TRUE(box && enter && hint);
  // Read before the first entry, as the reference for cases in which the hint must keep its
  // colour.
  const QColor hintColour = hint->palette().color(QPalette::WindowText);

  testconsole::capture();
  for (const QString& entry : c.entries) {
    testqt::retype(box, entry);
    QTest::mouseClick(enter, Qt::LeftButton);
  }
  EXPECT_EQ(testconsole::captured(), c.console);

  EXPECT_FLOAT_EQ(dialog.getRc(), c.rc);
  EXPECT_EQ(dialog.isVisible(), !c.closes);
  // While the dialog is still open, result() holds its initial 0, which equals QDialog::Rejected.
  EXPECT_EQ(dialog.result(), c.closes ? QDialog::Accepted : QDialog::Rejected);
  EXPECT_EQ(hint->palette().color(QPalette::WindowText), c.red ? QColor(Qt::red) : hintColour);
}

// The comma is the decimal sign and the dot only groups digits, so " 1.234,5 " is 1234.5. 1e39
// fits a double but exceeds the float limit of about 3.4e38, so it overflows like 1e400. "abc" in
// a new dialog leaves -1, which is below 7, and the hint turns red.
INSTANTIATE_TEST_SUITE_P(
    Entries, CutoffInputTest,
    testing::Values(CutoffCase{"SevenIsEnough", {"7"}, true, 7.0f, "", false},
                    CutoffCase{"DecimalComma", {"7,5"}, true, 7.5f, "", false},
                    CutoffCase{"GroupSeparatorAndBlanks", {" 1.234,5 "}, true, 1234.5f, "", false},
                    CutoffCase{"BelowSevenStaysOpen", {"6,99"}, false, 6.99f, "", true},
                    CutoffCase{"TextIsNotTaken", {"abc"}, false, -1.0f, kUnformatted, true},
                    CutoffCase{"NaNIsNotTaken", {"NaN"}, false, -1.0f, kUnformatted, true},
                    CutoffCase{"BeyondDoubleOverflows", {"1e400"}, false, -1.0f, kOverflow, true},
                    CutoffCase{"BeyondFloatOverflows", {"1e39"}, false, -1.0f, kOverflow, true},
                    CutoffCase{"FailureKeepsLastValue", {"5", "abc"}, false, 5.0f, kUnformatted, true},
                    CutoffCase{"RetryAfterRedHint", {"3", "11"}, true, 11.0f, "", true}),
    [](const testing::TestParamInfo<CutoffCase>& info) { return info.param.name; });

TEST(CutoffInput, ClosingWithoutEnterLeavesLastValue) {
  QZR::CutoffInput dialog;
  // Must be arranged before exec(), which returns only once the dialog has been closed.
  testqt::whenModalShown([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_FLOAT_EQ(dialog.getRc(), -1.0f);
}

TEST(CutoffInput, ReturnKeyInTheBoxPressesEnter) {
  QZR::CutoffInput dialog;
  testqt::whenModalShown([](QWidget* modal) {
    auto* box = modal->findChild<QLineEdit*>("textBox1");
    QTest::keyClicks(box, "12");
    // Sent to the text box, not the button, so it checks that Return there has the effect of a
    // click on enter.
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(dialog.getRc(), 12.0f);
}

}  // namespace
