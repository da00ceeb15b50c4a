/*
 * Drives the data source dialog as a user would and checks the mode it reports, the files it
 * remembers and the cutoff it passes on. showAndPress() runs the dialog, presses one button by
 * object name and, where that button opens a second dialog, has an answer ready for it. Because
 * each exec() blocks, answers are registered from the outside in, each before the click that opens
 * its dialog. The picked file names live in the dialog object across showings, whereas the mode
 * belongs to the latest showing.
 */
#include "tests/support/console_capture.h"
#include "app/dialogs/data_ops.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/dialogs/cutoff_input.h"
#include "app/dialogs/tutorial_pop_up.h"
#include "modal_driver.h"

namespace {

void click(QWidget* dialog, const char* button) {
  auto* found = dialog->findChild<QPushButton*>(button);
  // ASSERT leaves only this function, so a missing button is reported but the caller carries on.
  ASSERT_NE(found, nullptr) << button;
  QTest::mouseClick(found, Qt::LeftButton);
}

// Presses a button of the shown data source dialog and lets `inner` answer
// the dialog that the button opens in turn.
int showAndPress(QZR::DataOps& dataOps, const char* button, std::function<void(QWidget*)> inner = {}) {
  testqt::whenModalShown([button, inner](QWidget* modal) {
    // The inner answer must be registered before the click, because the click does not return
    // while the dialog it opens is running.
    if (inner) testqt::whenModalShown(inner);
    click(modal, button);
  });
  dataOps.exec();
  return dataOps.getDataMode();
}

// The folder and names are captured by value, since the answer runs later than this call, when the
// file dialog appears.
std::function<void(QWidget*)> pickFiles(const QString& folder, const QStringList& names) {
  return [folder, names](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    files->setDirectory(folder);
    // Several files are typed as quoted names separated by spaces, such as "1ABC.hdv" "1ABC.ppy",
    // which is how Qt's own file dialog reads a multiple choice. The names are relative to the
    // directory set just before.
    files->findChild<QLineEdit*>("fileNameEdit")->setText(QStringLiteral("\"") + names.join("\" \"") + "\"");
    // accept() is protected in QFileDialog but public in QDialog; the call through the base is
    // virtual and still runs the file dialog's own checks.
    static_cast<QDialog*>(files)->accept();
  };
}

void cancelFiles(QWidget* modal) {
  ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
  qobject_cast<QDialog*>(modal)->reject();
}

struct ModeCase {
  const char* button;
  int mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.button; }

class DataOpsModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(DataOpsModeTest, ButtonReportsItsMode) {
  QZR::DataOps dataOps;
  EXPECT_EQ(dataOps.getDataMode(), QZR::DataModeCancel);
  EXPECT_EQ(showAndPress(dataOps, GetParam().button), GetParam().mode);
  EXPECT_FALSE(dataOps.isVisible());
  // The next showing reports its own choice, not this one.
  EXPECT_EQ(showAndPress(dataOps, "cancel"), QZR::DataModeCancel);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DataOpsModeTest,
                         testing::Values(ModeCase{"loadFromCorv", QZR::DataModePdbAnalysis},
                                         ModeCase{"loadFromElNemo", QZR::DataModeElNemo},
                                         ModeCase{"loadFromStandardData", QZR::DataModeSortedText},
                                         ModeCase{"cancel", QZR::DataModeCancel}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.button); });

class DataOpsFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The files stay empty: the dialog only needs them to exist before it accepts their names.
    for (const char* name : {"1ABC.hdv", "1ABC.ppy"}) {
      QFile file(folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QTemporaryDir folder;
  QZR::DataOps dataOps;
};

TEST_F(DataOpsFilesTest, PickedFilesGiveSavedFilesModeAndSurviveALaterCancel) {
  EXPECT_TRUE(dataOps.getInternalFileNames().isEmpty());
  testconsole::capture();
  const int picked = showAndPress(dataOps, "browseForInternalFile", pickFiles(folder.path(), {"1ABC.hdv", "1ABC.ppy"}));
  EXPECT_EQ(testconsole::captured(), "restoring directory\n");
  EXPECT_EQ(picked, QZR::DataModeSavedFiles);
  const QStringList expected = {folder.filePath("1ABC.hdv"), folder.filePath("1ABC.ppy")};
  EXPECT_EQ(dataOps.getInternalFileNames(), expected);

  // A cancelled file dialog makes the mode a cancel but leaves the earlier names in place, so the
  // mode has to be read before the names are used.
  EXPECT_EQ(showAndPress(dataOps, "browseForInternalFile", cancelFiles), QZR::DataModeCancel);
  EXPECT_EQ(dataOps.getInternalFileNames(), expected);
}

TEST_F(DataOpsFilesTest, FileDialogOffersOnlyTheProgramsFilesWhateverTheirCase) {
  // The upper-case ending tests that a name the filter spells in lower case can still be picked.
  QFile upper(folder.filePath("2XYZ.HDV"));
  ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
  showAndPress(dataOps, "browseForInternalFile", [&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), QStringList{"Corvane files (*.hdv *.ppy)"});
    EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
    files->setDirectory(folder.path());
    files->findChild<QLineEdit*>("fileNameEdit")->setText("2XYZ.HDV");
    static_cast<QDialog*>(files)->accept();
  });
  EXPECT_EQ(dataOps.getInternalFileNames(), QStringList{folder.filePath("2XYZ.HDV")});
}

// The saved-files script's stage 3 asks for the pair: the browse shows it
// first, again after "Close Tutorial"; at another stage the browse goes
// straight to its file dialog. Either way the dialog starts in the
// tutorial's folder.
TEST(DataOpsTutorial, TheBrowseShowsItsStageFirstAndStartsInTheTutorialFolder) {
  const QString tutorialFolder = QDir(QCoreApplication::applicationDirPath()).filePath("TutorialFiles");
  ASSERT_TRUE(QDir().mkpath(tutorialFolder));
  QZR::DataOps dataOps;
  QZR::TutorialPopUp popUp;
  dataOps.setInTutorial(true);
  dataOps.insertPointerTut(&popUp);
  popUp.show();
  click(&popUp, "loadFromCorvane");
  // Runs one browse and tells whether the tutorial window is expected ahead of the file dialog.
  // The lambdas may hold references to locals, because showAndPress() returns only after the
  // dialogs have closed.
  const auto browse = [&](bool popUpFirst) {
    bool fileDialogSeen = false;
    const auto answerFiles = [&](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(files, nullptr);
      // Canonical paths are compared so that a symbolic link in either path makes no difference.
      EXPECT_EQ(QDir(files->directory()).canonicalPath(), QDir(tutorialFolder).canonicalPath());
      // Set after the checks above, so a wrong dialog or one that never appears leaves it false
      // and is caught once the browse is over.
      fileDialogSeen = true;
      files->reject();
    };
    const int mode = showAndPress(dataOps, "browseForInternalFile", [&](QWidget* first) {
      if (!popUpFirst) return answerFiles(first);
      ASSERT_EQ(first, &popUp);
      // The file dialog opens only when the tutorial window closes, so its answer is registered
      // before that click.
      testqt::whenModalShown(answerFiles);
      click(first, "closeTutorial");
    });
    EXPECT_TRUE(fileDialogSeen);
    EXPECT_EQ(mode, QZR::DataModeCancel);
  };
  click(&popUp, "nextTutorialStep");  // stage 1
  click(&popUp, "nextTutorialStep");  // stage 2 written
  browse(false);
  click(&popUp, "nextTutorialStep");  // stage 3 written
  // Two rounds show that closing the tutorial window does not use up the stage: the second browse
  // shows it again. No files are picked, so the "restoring directory" line does not appear.
  for (int press = 0; press < 2; ++press) {
    testconsole::capture();
    browse(true);
    EXPECT_EQ(testconsole::captured(), "");
  }
}

TEST(DataOpsCutoff, RcIsMinusOneUntilAskedThenTheCutoffDialogsValue) {
  QZR::DataOps dataOps;
  EXPECT_FLOAT_EQ(dataOps.getRc(), -1.0f);
  testqt::whenModalShown([](QWidget* modal) {
    ASSERT_NE(qobject_cast<QZR::CutoffInput*>(modal), nullptr);
    // The comma is read as the decimal separator, so the typed 12,5 comes back as 12.5.
    testqt::retype(modal->findChild<QLineEdit*>("textBox1"), "12,5");
    click(modal, "loadFromCorv");
  });
  dataOps.showInput();
  EXPECT_FLOAT_EQ(dataOps.getRc(), 12.5f);
  // The cutoff dialog must not remain a child once answered, or each further question would leave
  // another one behind.
  EXPECT_TRUE(dataOps.findChildren<QZR::CutoffInput*>().isEmpty());
}

TEST(DataOps, WindowHasTheProgramsTexts) {
  QZR::DataOps dataOps;
  EXPECT_EQ(dataOps.windowTitle(), "Normal Mode Analysis Options");
  EXPECT_FALSE(dataOps.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(dataOps.getLocationOfStandardData().isEmpty());
  QStringList texts;
  for (const QPushButton* button : dataOps.findChildren<QPushButton*>()) texts << button->text();
  // The lists are compared in order, so the result also depends on the order in which
  // findChildren() meets the buttons.
  EXPECT_EQ(texts,
            (QStringList{"Browse for PDB file", "Browse for eigenvalues and eigenvectors", "Use resuts from ElNemo",
                         "Use sorted eigenvectors and eigenvalues in a txt file", "Cancel"}));
}

}  // namespace
