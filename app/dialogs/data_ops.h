#pragma once
// The first question of every open command: where the molecule's normal
// modes come from. One instance serves the whole run; each showing writes the
// chosen mode, while the cutoff, the picked files and the tutorial flag carry
// over to the next showing.
#include <QString>
#include <QStringList>

#include "app/dialogs/button_closed_dialog.h"
#include "app/dialogs/data_mode.h"

class QPushButton;

namespace QZR {

class TutorialPopUp;

class DataOps : public ButtonClosedDialog {
  Q_OBJECT

 public:
  explicit DataOps(QWidget* parent = nullptr);

  int getDataMode() const { return myDataMode; }

  // Asks for the elastic cutoff in a dialog of its own.
  void showInput();
  // The cutoff of the last showInput, -1.0 before the first.
  float getRc() const { return Rc; }

  // The files of the last browse that was not cancelled.
  QStringList getInternalFileNames() const { return fileArray; }

  // Once set, the cutoff question and the browse for saved files first show
  // the tutorial's stage for them, and the browse starts in the tutorial's
  // folder.
  void setInTutorial(bool tutorial) { inTutorial = tutorial; }
  void insertPointerTut(TutorialPopUp* popUp) { tutoPop = popUp; }

  QString getLocationOfStandardData() const { return locationForStandardData; }

 private slots:
  void loadFromCorv_Click();
  void browseForInternalFile_Click();
  void loadFromElNemo_Click();
  void loadFromStandardData_Click();
  void cancel_Click();

 private:
  void chooseAndClose(DataMode mode);

  int myDataMode = DataModeCancel;
  float Rc = -1.0f;
  QStringList fileArray;
  bool inTutorial = false;
  TutorialPopUp* tutoPop = nullptr;
  QString locationForStandardData;

  QPushButton* loadFromCorv;
  QPushButton* browseForInternalFile;
  QPushButton* loadFromElNemo;
  QPushButton* loadFromStandardData;
  QPushButton* cancel;
};

}  // namespace QZR
