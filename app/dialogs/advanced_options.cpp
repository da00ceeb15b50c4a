/*
 * Builds the stereo options dialog and forwards each change to the view. The controls sit in a
 * group box that starts disabled, and enableStereoOptions switches them on together. Each slot
 * works without a view, but a change made before recieveOGL is not sent again once the view
 * arrives. The eye separation is also kept in the dialog, where getEyeSeperation reads it.
 */
#include "app/dialogs/advanced_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogs/stereo_view.h"

namespace QZR {
namespace {

// The slider counts whole tenths, so 0 to 200 stands for a separation of 0 to 20. The start of 50
// gives 5, which must agree with the label's first text and the initial eyeSeperation.
constexpr int kSliderMaximum = 200;
constexpr int kSliderStart = 50;
constexpr double kSliderScale = 10.0;

}  // namespace

// Members are initialised in the order the class declares them, so stereoFrame has to be declared
// before the controls that take it as parent.
AdvancedOptions::AdvancedOptions(QWidget* parent)
    : QDialog(parent, Qt::Tool),
      stereoFrame(new QGroupBox(QStringLiteral("Stereo Viewing Options"))),
      qBStereoChecked(new QCheckBox(QStringLiteral("Quad Buffer Stereo"), stereoFrame)),
      swapEyesChecked(new QCheckBox(QStringLiteral("Swap Eyes"), stereoFrame)),
      label2(new QLabel(QStringLiteral("Eye Seperation: 5"), stereoFrame)),
      trackBar1(new QSlider(Qt::Horizontal, stereoFrame)),
      close(new QPushButton(QStringLiteral("Close"), this)) {
  setWindowTitle(QStringLiteral("AdvancedOptions"));
  qBStereoChecked->setObjectName(QStringLiteral("qBStereoChecked"));
  swapEyesChecked->setObjectName(QStringLiteral("swapEyesChecked"));
  label2->setObjectName(QStringLiteral("label2"));
  trackBar1->setObjectName(QStringLiteral("trackBar1"));
  close->setObjectName(QStringLiteral("close"));
  trackBar1->setRange(0, kSliderMaximum);
  trackBar1->setValue(kSliderStart);
  trackBar1->setSingleStep(1);
  stereoFrame->setEnabled(false);

  auto* frameLayout = new QVBoxLayout(stereoFrame);
  frameLayout->addWidget(qBStereoChecked);
  frameLayout->addWidget(swapEyesChecked);
  frameLayout->addWidget(label2);
  frameLayout->addWidget(trackBar1);

  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(stereoFrame);
  auto* tabs = new QTabWidget(this);
  tabs->addTab(page, QStringLiteral("Advanced Graphics Options"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(close, 0, Qt::AlignRight);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(qBStereoChecked, &QCheckBox::toggled, this, &AdvancedOptions::qBStereoChecked_CheckedChanged);
  connect(swapEyesChecked, &QCheckBox::toggled, this, &AdvancedOptions::swapEyesChecked_CheckedChanged);
  // Only the user's moves count, and the new position is not yet the value
  // when the action is reported.
  connect(trackBar1, &QSlider::actionTriggered, this, &AdvancedOptions::trackBar1_Scroll);
  connect(close, &QPushButton::clicked, this, &AdvancedOptions::close_Click);
}

void AdvancedOptions::enableStereoOptions() { stereoFrame->setEnabled(true); }

void AdvancedOptions::qBStereoChecked_CheckedChanged(bool checked) {
  if (OpenGL) OpenGL->set3DMode(checked);
}

void AdvancedOptions::swapEyesChecked_CheckedChanged() {
  // The view is told only that the box changed, not whether it is now checked.
  if (OpenGL) OpenGL->toggleEyeSeperation();
}

void AdvancedOptions::trackBar1_Scroll() {
  // sliderPosition() already holds the new place while value() still has the old one. A position
  // of 55 gives 5.5.
  const double v = trackBar1->sliderPosition() / kSliderScale;
  eyeSeperation = v;
  label2->setText(QStringLiteral("Eye Seperation: ") + QString::number(v, 'g', QLocale::FloatingPointShortest));
  if (OpenGL) OpenGL->setEyeSeperation(static_cast<float>(v));
}

void AdvancedOptions::close_Click() { accept(); }

}  // namespace QZR
