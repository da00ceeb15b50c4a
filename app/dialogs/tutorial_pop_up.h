#pragma once
// Walks a first-time user through opening the molecule 1CRN, either straight
// from its PDB file or from the program's own processed files. Each "OK"
// closes the pop-up so that the user can do the step just described, and
// writes the following stage for the next time the pop-up is shown.
#include <QString>
#include <QStringList>

#include "app/dialogs/button_closed_dialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace QZR {

// The steps of a load that a stage can describe.
enum class TutorialStep { FileMenu, DataSource, PdbFile, Cutoff, ResultsFolder, SavedFiles, Loaded };

// The folder of the tutorial's 1CRN files, beside the program.
QString tutorialFolder();

class TutorialPopUp : public ButtonClosedDialog {
  Q_OBJECT

 public:
  explicit TutorialPopUp(QWidget* parent = nullptr);

  // The stage the next step presents, from 1.
  int getTutorialStage() const { return tutorialStage; }
  // 0 the PDB script (also before any choice), 1 the saved-files script.
  int getTutorialType() const { return tutorialType; }

  void nextPDB();
  void nextHAP();

  // Shows the pop-up modally when the stage it presents next describes this
  // step of the chosen script; true when it was shown.
  bool showFor(TutorialStep step);

 private slots:
  void loadFromPDB_Click();
  void loadFromCorvane_Click();
  void nextTutorialStep_Click();
  void closeTutorial_Click();

 private:
  struct Stage {
    QString heading;
    QStringList body;
    QString closing;
    TutorialStep step;
    QLabel* hidden;
    QLabel* shown;
  };

  void chooseScript(int type, const QString& heading);
  void appendStage(const QList<Stage>& script);
  const QList<Stage>& chosenScript() const;
  void appendText(const QString& text, bool heading);
  void centreText();

  int tutorialStage = 1;
  int tutorialType = 0;
  QTextEdit* instructionBox;
  QPushButton* loadFromPDB;
  QPushButton* loadFromCorvane;
  QPushButton* nextTutorialStep;
  QPushButton* closeTutorial;
  QLabel* fileOpenImg;
  QLabel* dataOpsPDBImg;
  QLabel* dataOpsHAPImg;
  QLabel* openPDBImg;
  QLabel* openHapImg;
  QLabel* cutOffImg;
  QList<Stage> pdbScript;
  QList<Stage> hapScript;
};

}  // namespace QZR
