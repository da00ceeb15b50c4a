// Both tutorial scripts walked through the real window as a first-time user
// follows them: each stage comes up at the step it describes, in order, and
// the file dialogs start in the tutorial's folder. The welcome panel keeps
// the user's "Do not show" choice and goes away when a load starts.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/tutorial_pop_up.h"
#include "dialog_turns.h"
#include "platform/ui/scripted_prompter.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

class TutorialWalkTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    showWindow("1\n");
  }

  // The pop-up's text is noted, its picture kept and its "OK" pressed.
  DialogStep stage() {
    return [this](QWidget* popUp) {
      ASSERT_TRUE(popUp->inherits("QZR::TutorialPopUp")) << popUp->metaObject()->className();
      shown.push_back(popUp->findChild<QTextEdit*>(QStringLiteral("instructionBox"))->toPlainText());
      const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
      popUp->grab().save(QString::fromStdString(test + "_stage" + std::to_string(shown.size()) + ".png"));
      press(popUp, "nextTutorialStep");
    };
  }

  // The welcome panel's tutorial button, a script chosen, "Next" and "OK".
  void startScript(const char* option) {
    DialogTurns turns({[this, option](QWidget* popUp) {
      press(popUp, option);
      press(popUp, "nextTutorialStep");
      shown.push_back(popUp->findChild<QTextEdit*>(QStringLiteral("instructionBox"))->toPlainText());
      press(popUp, "nextTutorialStep");
    }});
    window->viewTutorial->click();
    EXPECT_EQ(turns.left(), 0);
  }

  void openFile(std::vector<DialogStep> steps) {
    DialogTurns turns(std::move(steps));
    window->openToolStripMenuItem->trigger();
    EXPECT_EQ(turns.left(), 0) << "dialogs left unanswered";
  }

  static void press(QWidget* dialog, const char* name) {
    QPushButton* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Each stage once, in this order, its heading first.
  void expectStages(const std::vector<std::pair<QString, QString>>& stages) {
    ASSERT_EQ(shown.size(), stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
      EXPECT_TRUE(shown[i].startsWith(stages[i].first)) << shown[i].toStdString();
      EXPECT_NE(shown[i].indexOf(stages[i].second), -1) << shown[i].toStdString();
    }
  }

  std::function<void(const QFileDialog&)> startsInTutorialFolder() {
    return [](const QFileDialog& dialog) {
      EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(QZR::tutorialFolder()).canonicalPath());
    };
  }

  std::vector<QString> shown;
  ui::ScriptedPrompter prompter;
};

TEST_F(TutorialWalkTest, ThePdbScriptShowsEachStageAtItsStep) {
  startScript("loadFromPDB");
  fs::create_directories(home / "results");
  openFile({stage(), click("loadFromCorv"), stage(), choose({inTutorialFolder("1CRN.pdb")}, startsInTutorialFolder()),
            stage(), typeCutoff(QStringLiteral("11")), stage(),
            choose({QString::fromStdString((home / "results").string())}), click("okButton"), click("okButton")});
  expectStages({{"Stage 1", "First select the file menu and press 'Open'"},
                {"Stage 2", "'Browse for PDB file'"},
                {"Stage 3", "select the 1CRN.pdb file"},
                {"Stage 4", "enter the cutoff radius"},
                {"Final Stage", "select the location to save the processed files"}});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane - PDB code: 1CRN"));
}

TEST_F(TutorialWalkTest, TheSavedFilesScriptShowsEachStageAtItsStep) {
  startScript("loadFromCorvane");
  openFile({stage(), click("browseForInternalFile"), stage(),
            choose({inTutorialFolder("1CRN.hdv"), inTutorialFolder("1CRN.ppy")}, startsInTutorialFolder()),
            click("okButton"), stage()});
  expectStages({{"Stage 1", "First select the file menu and press 'Open'"},
                {"Stage 2", "'Browse for eigenvalues and eigenvectors'"},
                {"Stage 3", "select 1CRN.hdv and 1CRN.ppy"},
                {"Final Stage", "All information required for simulation is confirmed."}});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane - PDB code: 1CRN"));
}

// The box starts as the file says, so leaving the panel again writes the
// same choice; a changed box is written.
TEST_F(WindowTest, TheWelcomePanelKeepsTheUsersChoiceAfterHelpViewTutorial) {
  ui::ScriptedPrompter prompter;
  writeConfig("0\n");
  makeWindow();
  EXPECT_TRUE(window->showOnLoadCheckBox->isChecked());
  for (QPushButton* button : {window->viewTutorial, window->skipTutorial}) {
    SCOPED_TRACE(button->objectName().toStdString());
    window->viewTutorialToolStripMenuItem->trigger();
    DialogTurns turns({[](QWidget* dialog) {
      if (auto* closeTutorial = dialog->findChild<QPushButton*>(QStringLiteral("closeTutorial")))
        closeTutorial->click();
      else
        dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    }});
    button->click();
    EXPECT_EQ(turns.left(), 0);
    EXPECT_EQ(readConfig(), "0\n");
  }
  window->viewTutorialToolStripMenuItem->trigger();
  window->showOnLoadCheckBox->setChecked(false);
  DialogTurns turns({click("cancel")});
  window->skipTutorial->click();
  EXPECT_EQ(readConfig(), "1\n");
}

// File > Open and Open Session take the panel away as they start.
TEST_F(WindowTest, ALoadFromTheMenuHidesTheWelcomePanel) {
  ui::ScriptedPrompter prompter;
  showWindow("1\n");
  bool hiddenDuringLoad = false;
  {
    DialogTurns turns({[&](QWidget* dataSource) {
      hiddenDuringLoad = window->tutorialWindow->isHidden();
      dataSource->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    }});
    window->openToolStripMenuItem->trigger();
  }
  EXPECT_TRUE(hiddenDuringLoad) << "File > Open";
  window->viewTutorialToolStripMenuItem->trigger();
  ASSERT_FALSE(window->tutorialWindow->isHidden());
  {
    DialogTurns turns({choose({})});
    window->openSessionToolStripMenuItem->trigger();
  }
  EXPECT_TRUE(window->tutorialWindow->isHidden()) << "Open Session";
}

}  // namespace
}  // namespace windowtest
