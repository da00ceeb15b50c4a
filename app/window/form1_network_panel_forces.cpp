// The force controls: the force scale slider, keeping, undoing and clearing
// applied forces with the "Applied Forces" list they leave, the transform
// reset, and what the network drawing shows.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

#include "app/window/form1.h"
#include "app/window/general_number.h"
#include "app/window/window_fonts.h"
#include "molecule/atom.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr double kForceSliderSteps = 10.0;  // slider steps per unit of the scale
constexpr double kRunPoints = 9.75;
constexpr double kRaisedPoints = 6.75;

// Appends text in the panel font, raised where the unit's exponent goes.
void appendRun(QTextEdit* box, const QString& text, bool raised = false) {
  QTextCharFormat format;
  format.setFont(windowFont(raised ? kRaisedPoints : kRunPoints));
  format.setVerticalAlignment(raised ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
  QTextCursor end(box->document());
  end.movePosition(QTextCursor::End);
  end.insertText(text, format);
}

QString rounded(double value) { return generalNumber(roundHalfEven(value, 3)); }

}  // namespace

void Form1::connectForceControls() {
  connect(forceMagSlider, &QSlider::actionTriggered, this, &Form1::forceMagSlider_Scroll);
  new EventHook(
      forceMagSlider,
      [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease) forceMagSlider_MouseUp();
        return false;
      },
      forceMagSlider);
  connect(saveForces, &QPushButton::toggled, this, &Form1::saveForces_CheckedChanged);
  connect(undoSelection, &QPushButton::clicked, this, &Form1::undoSelection_Click);
  connect(resetSimulation, &QPushButton::clicked, this, &Form1::resetSimulation_Click);
  connect(resetXRKTransform, &QPushButton::clicked, this, &Form1::resetXRKTransform_Click);
  connect(showXRKBBCheckBox, &QCheckBox::toggled, this, &Form1::showXRKBBCheckBox_CheckedChanged);
  connect(showSelectedAtoms, &QCheckBox::toggled, this, &Form1::showSelectedAtoms_CheckedChanged);
  connect(hideSpheres, &QCheckBox::toggled, this, &Form1::hideSpheres_CheckedChanged);
  connect(showForces, &QCheckBox::toggled, this, &Form1::showForces_CheckedChanged);
}

void Form1::forceMagSlider_Scroll() {
  eqForce = static_cast<float>(forceMagSlider->sliderPosition() / kForceSliderSteps);
  // One decimal, as the label reads at start: the slider moves in tenths.
  dispCurrentForceLbl->setText(QStringLiteral("Haptic Scaling Factor (S         ):  ") +
                               QString::number(eqForce, 'f', 1));
  OpenGL->addEqForce(eqForce);
}

// The slider gives up the focus, so that keys reach the window's controls.
void Form1::forceMagSlider_MouseUp() { XRK_InfoTab->setFocus(); }

// Kept forces freeze the mode selection until they are no longer kept.
void Form1::saveForces_CheckedChanged(bool checked) {
  OpenGL->setSaveForces(checked);
  undoSelection->setEnabled(checked);
  resetSimulation->setEnabled(checked);
  for (QWidget* control : {static_cast<QWidget*>(modes1_10), static_cast<QWidget*>(modes11_20),
                           static_cast<QWidget*>(modeSlider), static_cast<QWidget*>(uncheckAllModes)})
    control->setEnabled(!checked);
  if (checked)
    for (QPushButton* box : modeArray) box->setEnabled(false);
  else
    enableUsableModeBoxes();
  appliedForcesTextBox->clear();
}

void Form1::undoSelection_Click() {
  OpenGL->undoLastSelection();
  rebuildAppliedForcesUndoForm();
}

// Unlike the list of the frame timer: no chain, and the force's components
// at the end.
void Form1::rebuildAppliedForcesUndoForm() {
  appliedForcesTextBox->clear();
  for (const Atom* atom : OpenGL->getAtomContactList()) {
    const Vector3d f = OpenGL->copyNodeForces(*atom).appliedForce;
    if (f.x == 0.0f && f.y == 0.0f && f.z == 0.0f) continue;
    const auto squares = static_cast<float>(double(f.x) * f.x + double(f.y) * f.y + double(f.z) * f.z);
    appendRun(appliedForcesTextBox, QStringLiteral("Chain: ") + QString::fromStdString(atom->getResidueName()) + " " +
                                        QString::fromStdString(atom->getResidue()) + " Force: " +
                                        rounded(std::sqrt(squares)) + " kcal mol");
    appendRun(appliedForcesTextBox, QStringLiteral("-1"), true);
    appendRun(appliedForcesTextBox, QStringLiteral("Å"));
    appendRun(appliedForcesTextBox, QStringLiteral("-1"), true);
    appendRun(appliedForcesTextBox, QStringLiteral(" (") + rounded(-f.x) + ", " + rounded(-f.y) + ", " +
                                        rounded(-f.z) + ")\n");
  }
}

void Form1::resetSimulation_Click() {
  OpenGL->resetSim();
  appliedForcesTextBox->clear();
}

void Form1::resetXRKTransform_Click() { OpenGL->resetALL(); }
void Form1::deselectAll_Click() { OpenGL->deselectAll(); }
void Form1::showXRKBBCheckBox_CheckedChanged(bool checked) { OpenGL->renderSprings(checked); }
void Form1::showSelectedAtoms_CheckedChanged(bool checked) { OpenGL->showSelectedAtoms(checked); }
void Form1::hideSpheres_CheckedChanged(bool checked) { OpenGL->setRenderingSpheresXrk(checked); }
void Form1::showForces_CheckedChanged(bool checked) { OpenGL->setRenderForces(checked); }

}  // namespace QZR
