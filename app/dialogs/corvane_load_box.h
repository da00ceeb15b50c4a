#pragma once
// The borderless box that frames the set-up of a molecule's elastic network:
// first the time estimate of the program's own analysis, then how to work
// with the haptic device that started. One instance serves the whole run.
#include <array>

#include "app/dialogs/button_closed_dialog.h"
#include "app/dialogs/load_estimate.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace QZR {

class CorvaneLoadBox : public ButtonClosedDialog {
  Q_OBJECT

 public:
  explicit CorvaneLoadBox(QWidget* parent = nullptr);

  // Writes the estimate for that many network nodes at this computer's
  // measured speed; the first argument is not used.
  void setOkButtonToDiagNow(bool large, int nodes, const AnalysisSpeed& speed);
  // The memory the analysis of that many nodes needs against what is
  // available, with a Cancel that ends the showing declined; the start
  // button stays off when the analysis does not fit.
  void showMemoryNeed(int nodes);

  // The instructions for a kind of device (0 when none started, 3 the
  // Falcon); any other kind changes nothing.
  void changeLabel(int deviceKind);
  // In place of a device's instructions where the mouse drives the
  // device: how the mouse touches, pulls and turns; no device picture.
  void showMouseInstructions();

  bool getNeedsToSetup() const { return needsToSetup; }
  // A click on the upper text changes nothing.
  void label1_Click() {}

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
