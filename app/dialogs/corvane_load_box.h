#pragma once
// The borderless box that frames the set-up of a molecule's elastic network:
// first the time estimate of the program's own analysis, then how to work
// with the haptic device that started. One instance serves the whole run.
#include <array>

#include "app/dialogs/button_closed_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace QZR {

class CorvaneLoadBox : public ButtonClosedDialog {
  Q_OBJECT

 public:
  explicit CorvaneLoadBox(QWidget* parent = nullptr);

  // Times this computer and writes the estimate for that many network
  // nodes; the first argument is not used.
  void setOkButtonToDiagNow(bool large, int nodes);
  // As above with the count of timed rand() calls already known.
  void showEstimate(int nodes, int randCalls);
  // The memory the analysis of that many nodes needs against what is
  // available, with a Cancel that ends the showing declined; the start
  // button stays off when the analysis does not fit.
  void showMemoryNeed(int nodes);

  // The instructions for a kind of device (0 when none started, 3 the
  // Falcon); any other kind changes nothing.
  void changeLabel(int deviceKind);

  bool getNeedsToSetup() const { return needsToSetup; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void okButton_Click();
  void cancelButton_Click();

 private:
  void placeControls();

  bool needsToSetup = false;
  int lowerTextTop;
  QGroupBox* frame;
  QLabel* instructionLabel;
  QLabel* instructionLabel2;
  QPushButton* okButton;
  QLabel* memoryLabel;
  QPushButton* cancelButton;
  QLabel* omniPictureBox;
  QLabel* desktopPictureBox;
  QLabel* premiumPictureBox;
  QLabel* novintPictureBox;
  std::array<QLabel*, 4> pictures;
};

}  // namespace QZR
