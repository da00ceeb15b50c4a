/*
 * Checks that each kind of question opens the right dialog with its texts and limits, and that the
 * answer comes back as a plain value. The prompter call blocks while its dialog is open, so a test
 * on this thread registers the reply first and compares the returned value afterwards. A cancelled
 * text or number question gives an empty optional, and a message box gives the result of its
 * button. A question may also come from another thread: the dialog still runs on the GUI thread,
 * which must be processing events meanwhile.
 */
#include "app/dialogs/qt_prompter.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include "app/dialogs/enter_pdb_code_form.h"
#include "modal_driver.h"

namespace {

const ui::TextQuestion kPdbCodeQuestion{"", "", "", ui::TextKind::PdbCode};

void answerPdbCode(QWidget* modal, const QString& code) {
  // Besides checking the dialog's type, this stops before the lines below look for children that
  // another dialog would not have.
  ASSERT_TRUE(qobject_cast<QZR::EnterPDBCodeForm*>(modal));
  QTest::keyClicks(modal->findChild<QLineEdit*>("pdbTextBox"), code);
  QTest::mouseClick(modal->findChild<QPushButton*>("enterData"), Qt::LeftButton);
}

void pressOk(QWidget* modal) {
  QTest::mouseClick(modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

TEST(QtPrompter, PdbCodeQuestionShowsThePdbCodeDialog) {
  QZR::QtPrompter prompter;
  testqt::whenModalShown([](QWidget* modal) { answerPdbCode(modal, "1abc"); });
  EXPECT_EQ(prompter.askText(kPdbCodeQuestion), std::optional<std::string>("1abc"));
}

TEST(QtPrompter, TheOfferedCodeStandsInTheBoxAndEnterTakesIt) {
  QZR::QtPrompter prompter;
  testqt::whenModalShown([](QWidget* modal) {
    EXPECT_EQ(modal->findChild<QLineEdit*>("pdbTextBox")->text(), "3MHT");
    QTest::mouseClick(modal->findChild<QPushButton*>("enterData"), Qt::LeftButton);
  });
  // The third field is the text offered at the start; nothing is typed, so the same code must come
  // back unchanged.
  EXPECT_EQ(prompter.askText({"", "", "3MHT", ui::TextKind::PdbCode}), std::optional<std::string>("3MHT"));
}

TEST(QtPrompter, ClosedPdbCodeDialogIsACancel) {
  QZR::QtPrompter prompter;
  testqt::whenModalShown([](QWidget* modal) {
    // A code is typed before closing to show that text left in the box does not count as an
    // answer.
    QTest::keyClicks(modal->findChild<QLineEdit*>("pdbTextBox"), "1abc");
    modal->close();
  });
  EXPECT_EQ(prompter.askText(kPdbCodeQuestion), std::nullopt);
}

TEST(QtPrompter, QuestionFromAnotherThreadIsShownOnTheGuiThread) {
  QZR::QtPrompter prompter;
  std::atomic<bool> answered{false};
  std::optional<std::string> code;
  std::thread asker([&] {
    // The answer is stored before the flag is set, so once the flag is seen the question has
    // returned. The test still joins the thread before it reads the code.
    code = prompter.askText(kPdbCodeQuestion);
    answered = true;
  });
  // Registering this after the thread has started is early enough: the dialog needs the GUI
  // thread, which handles no events until the wait below.
  testqt::whenModalShown([](QWidget* modal) {
    EXPECT_EQ(modal->thread(), QApplication::instance()->thread());
    answerPdbCode(modal, "2xyz");
  });
  // qWaitFor() keeps events running while it waits. Joining straight away would block the GUI
  // thread that the asker needs for its dialog.
  EXPECT_TRUE(QTest::qWaitFor([&] { return answered.load(); }, 10000));
  asker.join();
  EXPECT_EQ(code, std::optional<std::string>("2xyz"));
}

TEST(QtPrompter, PlainTextQuestionShowsATextInput) {
  QZR::QtPrompter prompter;
  testqt::whenModalShown([](QWidget* modal) {
    auto* input = qobject_cast<QInputDialog*>(modal);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->windowTitle(), "Name");
    EXPECT_EQ(input->labelText(), "Which chain?");
    EXPECT_EQ(input->textValue(), "A");
    // A letter outside ASCII shows the encoding of the result: Å comes back as the two UTF-8 bytes
    // C3 85.
    testqt::retype(modal->findChild<QLineEdit*>(), QStringLiteral("BÅ"));
    pressOk(modal);
  });
  // No kind is given, and the default leads to the plain text input.
  EXPECT_EQ(prompter.askText({"Name", "Which chain?", "A"}), std::optional<std::string>("B\xC3\x85"));
}

TEST(QtPrompter, NumberQuestionKeepsLimitsAndReadsTheLocale) {
  QZR::QtPrompter prompter;
  testqt::whenModalShown([](QWidget* modal) {
    auto* spin = modal->findChild<QDoubleSpinBox*>();
    ASSERT_TRUE(spin);
    EXPECT_DOUBLE_EQ(spin->minimum(), 7.0);
    EXPECT_DOUBLE_EQ(spin->maximum(), 100.0);
    EXPECT_DOUBLE_EQ(spin->value(), 11.0);
    // The comma is the decimal separator here, and 7.5 lies just inside the lower limit of 7.0, so
    // it is not clamped.
    testqt::retype(spin, "7,5");
    pressOk(modal);
  });
  EXPECT_EQ(prompter.askNumber({"Rc", "Cutoff?", 11.0, 7.0, 100.0}), std::optional<double>(7.5));
}

TEST(QtPrompter, CancelledNumberQuestionGivesNothing) {
  QZR::QtPrompter prompter;
  testqt::whenModalShown([](QWidget* modal) {
    QTest::mouseClick(modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  // Cancel gives no value at all, not the offered 11.0, so callers can tell the two apart.
  EXPECT_EQ(prompter.askNumber({"Rc", "Cutoff?", 11.0, 7.0, 100.0}), std::nullopt);
}

struct MessageCase {
  const char* name;
  ui::Buttons buttons;
  ui::Icon icon;
  QMessageBox::Icon shownIcon;
  // Each case brings its own way of answering, so keyboard and mouse replies share one test body.
  std::function<void(QMessageBox*)> answer;
  ui::Result result;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class QtPrompterMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(QtPrompterMessageTest, ShowsBoxAndReturnsButton) {
  const MessageCase& c = GetParam();
  QZR::QtPrompter prompter;
  testqt::whenModalShown([&c](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Invalid or empty input for Rc, defaulting Rc to 11.0 Å.");
    EXPECT_EQ(box->windowTitle(), "Rc Entry Error");
    EXPECT_EQ(box->icon(), c.shownIcon);
    c.answer(box);
  });
  EXPECT_EQ(prompter.showMessage({"Invalid or empty input for Rc, defaulting Rc to 11.0 Å.", "Rc Entry Error",
                                  c.buttons, c.icon}),
            c.result);
}

// Return presses the default button, so the result also tells which button is the default.
void pressReturn(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }

// With three buttons, Return must give Abort, the first one. The question case clicks No, so a box
// that merely reported its default or first button would fail.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QtPrompterMessageTest,
    testing::Values(
        MessageCase{"OkWarning", ui::Buttons::OK, ui::Icon::Warning, QMessageBox::Warning, pressReturn, ui::Result::OK},
        MessageCase{"ClickedNo", ui::Buttons::YesNo, ui::Icon::Question, QMessageBox::Question,
                    [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); },
                    ui::Result::No},
        MessageCase{"FirstButtonIsDefault", ui::Buttons::AbortRetryIgnore, ui::Icon::Error, QMessageBox::Critical,
                    pressReturn, ui::Result::Abort}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

}  // namespace
