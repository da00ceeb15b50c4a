#pragma once
// Quad-buffer stereo on or off, swapped eyes and the eye separation, each
// passed straight to the view. The stereo controls stay disabled unless the
// view has a stereo pixel format. One instance serves the whole run and keeps
// its settings between showings.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace QZR {

class StereoView;

class AdvancedOptions : public QDialog {
  Q_OBJECT

 public:
  explicit AdvancedOptions(QWidget* parent = nullptr);

  void enableStereoOptions();
  // The view that the controls drive; until it is given they drive nothing.
  void recieveOGL(StereoView* view) { OpenGL = view; }

  double getEyeSeperation() const { return eyeSeperation; }

 private slots:
  void qBStereoChecked_CheckedChanged(bool checked);
  void swapEyesChecked_CheckedChanged();
  void trackBar1_Scroll();
  void close_Click();

 private:
  StereoView* OpenGL = nullptr;
  double eyeSeperation = 5.0;
  QGroupBox* stereoFrame;
  QCheckBox* qBStereoChecked;
  QCheckBox* swapEyesChecked;
  QLabel* label2;
  QSlider* trackBar1;
  QPushButton* close;
};

}  // namespace QZR
