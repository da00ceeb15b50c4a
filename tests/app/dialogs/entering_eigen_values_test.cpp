/*
 * Pastes text into the eigenvalue dialog, presses its load button and compares the parsed numbers
 * and the console messages with the expected ones. Bad pieces are dropped with a message and never
 * keep the dialog open. A dialog closed without loading yields no values, whatever its box holds.
 */
#include "app/dialogs/entering_eigen_values.h"
#include "tests/support/console_capture.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "modal_driver.h"

namespace {

struct EigenCase {
  const char* name;
  QString pasted;
  std::vector<double> values;
  std::string console;
};

void PrintTo(const EigenCase& c, std::ostream* os) { *os << c.name; }

class EnteringEigenValuesTest : public testing::TestWithParam<EigenCase> {};

TEST_P(EnteringEigenValuesTest, LoadSplitsAtBlanksAndDropsBadPieces) {
  const EigenCase& c = GetParam();
  QZR::EnteringEigenValues dialog;
  dialog.show();
  auto* box = dialog.findChild<QPlainTextEdit*>("eigenValuesTextBox");
  auto* load = dialog.findChild<QPushButton*>("enterData");
  ASSERT_TRUE(box && load);
  box->setPlainText(c.pasted);

  // Capturing starts just before the click, so only output from the parsing is compared.
  testconsole::capture();
  QTest::mouseClick(load, Qt::LeftButton);
  EXPECT_EQ(testconsole::captured(), c.console);

  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Starts at an impossible count, so the check below fails if getEigenVals leaves its output
  // argument alone.
  int size = -1;
  EXPECT_EQ(dialog.getEigenVals(size), c.values);
  EXPECT_EQ(size, static_cast<int>(c.values.size()));
}

// Only blanks separate pieces: "1,5\n2,5" is a single bad piece, while "1,5 \n2,5" gives "1,5" and
// "\n2,5", whose leading line feed does no harm. 1e400 exceeds the range of double and is reported
// as an overflow; 1e39 is beyond float but fits double, so it is kept.
INSTANTIATE_TEST_SUITE_P(
    Pastes, EnteringEigenValuesTest,
    testing::Values(
        EigenCase{"EmptyPieceBetweenBlanksSkipped", "1,5 2,5  3,5", {1.5, 2.5, 3.5}, ""},
        EigenCase{"LineBreakDoesNotSplit", "1,5\n2,5", {}, "The String* is not formatted as a float.\n"},
        EigenCase{"BlankBeforeLineBreakSplits", "1,5 \n2,5", {1.5, 2.5}, ""},
        EigenCase{"TrailingLoneLineFeedSkipped", "1,5 2,5 \n", {1.5, 2.5}, ""},
        EigenCase{"BadPiecesDroppedOthersKept", "1,5 abc 1e400 1e39 2,5", {1.5, 1e39, 2.5},
                  "The String* is not formatted as a float.\n"
                  "The conversion from String*-to-float overflowed.\n"},
        EigenCase{"NothingConvertedStillCloses", "", {}, ""}),
    [](const testing::TestParamInfo<EigenCase>& info) { return info.param.name; });

TEST(EnteringEigenValues, ClosedBeforeLoadingGivesNoValues) {
  QZR::EnteringEigenValues dialog;
  testqt::whenModalShown([](QWidget* modal) {
    modal->findChild<QPlainTextEdit*>("eigenValuesTextBox")->setPlainText("1,5 2,5");
    modal->close();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  int size = -1;
  EXPECT_TRUE(dialog.getEigenVals(size).empty());
  EXPECT_EQ(size, 0);
}

}  // namespace
