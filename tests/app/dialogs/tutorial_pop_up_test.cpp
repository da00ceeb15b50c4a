/*
 * Walks the tutorial pop-up through its two scripts by clicking its buttons and reading its child
 * widgets, found by object name. A table gives each script's introduction, stage texts and
 * pictures, and the parameterised test follows one row from the choice to the end. The other tests
 * cover the state before a choice, the text formatting and modal showings. The stage reached is
 * kept in the pop-up between showings, so a later showing resumes where the last one ended.
 */
#include "app/dialogs/tutorial_pop_up.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <vector>

#include "modal_driver.h"

namespace {

// Object names of the picture labels. visiblePictures() looks at these alone, so a label left out
// here would go unchecked.
const char* const kPictures[] = {"fileOpenImg", "dataOpsPDBImg", "dataOpsHAPImg",
                                 "openPDBImg",  "openHapImg",    "cutOffImg"};

// Builds the exact plain text of a stage: heading, blank line, body lines, blank line, closing.
// For example "Stage 1", {"a"} and "b" give "Stage 1\n\na\n\nb\n".
QString stageText(const QString& heading, const QStringList& body, const QString& closing) {
  QString text = heading + "\n\n";
  for (const QString& line : body) text += line + "\n";
  return text + "\n" + closing + "\n";
}

// Has no trailing space; rows whose text ends in one add it themselves, because the texts are
// compared exactly.
const QString kStep = "When ready click OK to perform this step";

struct Stage {
  QString text;
  const char* picture;  // the one picture visible, or none
};

// One script: option is the object name of the button that chooses it, type the number the pop-up
// must then report, and stages follow in the order they are presented.
struct ScriptCase {
  const char* name;
  const char* option;
  int type;
  QString introduction;
  std::vector<Stage> stages;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class TutorialPopUpTest : public testing::Test {
 protected:
  // Plain text drops the formatting and joins the blocks with newlines, which is why whole stages
  // can be compared as strings.
  QString text() const { return popUp.findChild<QTextEdit*>("instructionBox")->toPlainText(); }
  QPushButton* button(const char* name) const { return popUp.findChild<QPushButton*>(name); }
  void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  QStringList visiblePictures() const {
    QStringList visible;
    for (const char* picture : kPictures) {
      // isHidden() tells the label's own state. isVisible() would also be false for a label whose
      // pop-up is closed, and the script test reads the pictures while it is closed.
      if (!popUp.findChild<QLabel*>(picture)->isHidden()) visible << picture;
    }
    return visible;
  }
  QZR::TutorialPopUp popUp;
};

// WithParamInterface adds GetParam() to the ordinary fixture, so the script test shares its
// helpers with the TEST_F tests.
class TutorialScriptTest : public TutorialPopUpTest, public testing::WithParamInterface<ScriptCase> {};

// Every "OK" ends a showing with the following stage already written.
TEST_P(TutorialScriptTest, EachOkClosesWithTheNextStageWritten) {
  const ScriptCase& c = GetParam();
  // show() does not block as exec() would, so the test can look at the pop-up between clicks.
  popUp.show();
  press(c.option);
  EXPECT_EQ(popUp.getTutorialType(), c.type);
  EXPECT_EQ(text(), c.introduction);
  // Choosing either option hides both option buttons.
  EXPECT_TRUE(button("loadFromPDB")->isHidden());
  EXPECT_TRUE(button("loadFromCorvane")->isHidden());

  press("nextTutorialStep");
  EXPECT_TRUE(popUp.isVisible()) << "the first Next presents stage 1 in the open pop-up";
  for (std::size_t i = 0; i < c.stages.size(); ++i) {
    // For i = 0 this text was written by the first Next; in later rounds it was written by the OK
    // that closed the previous showing.
    EXPECT_EQ(text(), c.stages[i].text) << "stage " << i + 1;
    EXPECT_EQ(visiblePictures(), c.stages[i].picture ? QStringList{c.stages[i].picture} : QStringList{});
    EXPECT_EQ(button("nextTutorialStep")->text(), "OK");
    // The counter runs one ahead of the text: with stage 1 written (i = 0) it reads 2, and the
    // last round of the five-stage script (i = 4) expects 6.
    EXPECT_EQ(popUp.getTutorialStage(), static_cast<int>(i) + 2);
    // Each round needs a fresh showing. Otherwise the pop-up would still be closed from the round
    // before and the isVisible() check would prove nothing.
    popUp.show();
    press("nextTutorialStep");
    EXPECT_FALSE(popUp.isVisible());
  }
  EXPECT_EQ(text(), "") << "nothing follows the final stage";
  EXPECT_TRUE(button("loadFromPDB")->isHidden());
}

// The trailing space is part of the expected text.
const QString kOpenMenu = "First select the file menu and press 'Open' ";

// A null picture, as in both final stages, means that no picture may be showing. Spaces at the
// ends of lines are significant.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TutorialScriptTest,
    testing::Values(
        ScriptCase{"Pdb",
                   "loadFromPDB",
                   0,
                   "Tutorial on starting directly from a PDB file.\n\nPlease touch the 'Next' button to continue\n",
                   {{stageText("Stage 1", {kOpenMenu}, kStep + " "), "fileOpenImg"},
                    {stageText("Stage 2", {"From the resulting pop up box please press 'Browse for PDB file' "}, kStep),
                     "dataOpsPDBImg"},
                    {stageText("Stage 3", {"From the Open File Dialog please select the 1CRN.pdb file "}, kStep),
                     "openPDBImg"},
                    {stageText("Stage 4",
                               {"From the resulting dialog box please enter the cutoff radius in Angstroms used to "
                                "define the elastic network",
                                "11 is found to be an optimal value in this case."},
                               kStep),
                     "cutOffImg"},
                    {stageText("Final Stage",
                               {"From the folder browser please select the location to save the processed files "
                                "that can be used at a later date"},
                               kStep),
                     nullptr}}},
        ScriptCase{
            "SavedFiles",
            "loadFromCorvane",
            1,
            "Tutorial on using Corvane generated files.\n\nPlease touch the 'Next' button to continue\n",
            {{stageText("Stage 1", {kOpenMenu}, kStep), "fileOpenImg"},
             {stageText("Stage 2",
                        {"From the resulting pop up box please press 'Browse for eigenvalues and eigenvectors' "},
                        kStep + " "),
              "dataOpsHAPImg"},
             {stageText("Stage 3", {"From the Open File Dialog please select 1CRN.hdv and 1CRN.ppy "}, kStep),
              "openHapImg"},
             {stageText("Final Stage",
                        {"All information required for simulation is confirmed. Please continue onto normal "
                         "software use "},
                        kStep),
              nullptr}}}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(TutorialPopUpTest, WelcomeWithNextDisabledUntilAScriptIsChosen) {
  EXPECT_EQ(popUp.windowTitle(), "TutorialPopUp");
  EXPECT_EQ(popUp.size(), QSize(800, 600));
  EXPECT_EQ(text(),
            "Welcome to the Corvane ENM (Mouse) tutorial\n\nPlease select one of the tutorial options to continue \n");
  EXPECT_FALSE(button("nextTutorialStep")->isEnabled());
  EXPECT_EQ(popUp.getTutorialStage(), 1);
  // This is also the number of the PDB script, so type 0 alone does not tell whether a script has
  // been chosen.
  EXPECT_EQ(popUp.getTutorialType(), 0);
  EXPECT_TRUE(visiblePictures().isEmpty());
}

TEST_F(TutorialPopUpTest, HeadingIsUnderlinedBodyIsNotAndAllIsCentred) {
  const QTextDocument* document = popUp.findChild<QTextEdit*>("instructionBox")->document();
  const QTextBlock heading = document->firstBlock();
  EXPECT_TRUE(heading.begin().fragment().charFormat().fontUnderline());
  // Block 0 is the heading and block 1 the empty line after it, so the body starts at block 2.
  const QTextBlock body = document->findBlockByNumber(2);
  EXPECT_EQ(body.text(), "Please select one of the tutorial options to continue ");
  EXPECT_FALSE(body.begin().fragment().charFormat().fontUnderline());
  for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
    // The mask removes the vertical alignment flags, which would otherwise break the comparison.
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  }
}

TEST_F(TutorialPopUpTest, CloseTutorialEndsTheShowingWithoutAdvancing) {
  // exec() blocks, so the clicks must be registered first and run inside its event loop.
  testqt::whenModalShown([this](QWidget*) {
    press("loadFromCorvane");
    press("nextTutorialStep");
    press("closeTutorial");
  });
  EXPECT_EQ(popUp.exec(), QDialog::Rejected);
  const QString shown = text();
  // The second showing is closed at once, which must change neither the text nor the stage. The
  // stage is 2 because stage 1 had already been presented.
  testqt::whenModalShown([this](QWidget*) { press("closeTutorial"); });
  popUp.exec();
  EXPECT_EQ(text(), shown);
  EXPECT_EQ(popUp.getTutorialStage(), 2);
}

TEST_F(TutorialPopUpTest, OkEndsTheModalShowingAndTheNextShowingPresentsStageTwo) {
  testqt::whenModalShown([this](QWidget*) {
    press("loadFromPDB");
    press("nextTutorialStep");
    // The same button serves twice: the first press presents stage 1, this one acts as OK, writes
    // stage 2 and ends exec() with Accepted.
    press("nextTutorialStep");
  });
  EXPECT_EQ(popUp.exec(), QDialog::Accepted);
  testqt::whenModalShown([this](QWidget* modal) {
    // The window has to be on screen before its picture is taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
    EXPECT_TRUE(text().startsWith("Stage 2"));
    // Leaves a picture beside the test program; whether saving works does not affect the result.
    modal->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("tutorial_stage2.png"));
    press("closeTutorial");
  });
  popUp.exec();
}

}  // namespace
