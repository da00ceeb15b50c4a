#pragma once
// The start-up box of the surface-exploration mode, kept above other
// windows. Nothing in the program shows it yet; its progress operations
// have no bar to drive.
#include <QDialog>

class QLabel;
class QPushButton;

namespace QZR {

class InitialProcessingView : public QDialog {
  Q_OBJECT

 public:
  explicit InitialProcessingView(QWidget* parent = nullptr);

  void showWindow() {}
  void hideWindow() {}
  void setPBarStep(int) {}
  void setPBarMax(int) {}
  void performPBarStep() {}
  // A click on "Please press the button to begin initial processing"
  // changes nothing.
  void label1_Click() {}

 private slots:
  void okButton_Click();

 private:
  QLabel* instructionLabel;
  QLabel* instructionLabel2;
  QPushButton* okButton;
};

}  // namespace QZR
