// The frame loop: one frame per tick of the 10 ms timer; every 11th tick the
// frame is timed and the information panels are rebuilt. The stylus buttons
// and the device cursor's first entry are polled on every tick.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <climits>
#include <cmath>
#include <vector>

#include "app/window/form1.h"
#include "app/window/general_number.h"
#include "app/window/information_panel.h"
#include "molecule/atom.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

// The tick counter is compared with > against this, so it runs from 1 to 11 and is then set back
// to 0.
constexpr int kTimedTick = 10;
constexpr int kModeBoxes = 20;

QString residueOf(Atom* atom) {
  return QString::fromStdString(atom->getResidueName() + " " + atom->getResidue() + " " + atom->getChainID());
}

// The squares are summed in double, but the root is narrowed to float before it is returned, so
// callers round a single-precision length.
double lengthOf(const Vector3d& v) {
  return static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
}

// Counter readings that bracket one timed frame. measureFrameRate gets the start as an argument
// but reads the end from now, so now must be set before it is called.
std::int64_t startTime = 0;
std::int64_t now = 0;

}  // namespace

void Form1::timer1_Tick() {
  static int countTime = 0;
  ++countTime;
  // Taken before Idle, so the interval covers Idle, drawing and the buffer swap but not the panel
  // rebuilds below.
  if (countTime > kTimedTick) startTime = sys::performanceCounter();
  OpenGL->Idle();
  OpenGL->Render_XRKET_Backbone();
  OpenGL->SwapOpenGLBuffers();
  if (countTime > kTimedTick) {
    countTime = 0;
    now = sys::performanceCounter();
    measureFrameRate(startTime);
    if (renderingXRK) rebuildInformationPanels();
    if (saveForces->isChecked() && OpenGL->newForceAdded()) rebuildAppliedForces();
  }
  watchStylusButtons();
  firstEntryStep();
}

// A frame too short for the counter to see has no rate: the last one stays.
void Form1::measureFrameRate(std::int64_t start) {
  // The readings are subtracted as integers before narrowing, which keeps small differences
  // between large counter values. With 10,000,000 ticks per second, a difference of 200,000 gives
  // 0.02 s, a rate of 50.
  const float t = static_cast<float>(static_cast<double>(static_cast<float>(now - start)) /
                                     static_cast<double>(static_cast<float>(ticksPerSecond)));
  // Written as a negation so that a NaN, as from 0/0, also returns here.
  if (!(t > 0.0f)) return;
  const double rate = 1.0 / static_cast<double>(t);
  // Clamped before the cast, because converting a double beyond int's range is undefined.
  OpenGL->setLastFrameTime(rate >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rate));
}

void Form1::rebuildInformationPanels() {
  PanelValues values;
  if (Atom* atom = OpenGL->getCurrentAtom()) {
    values.touched = true;
    values.residue = residueOf(atom);
    const ForceArrowState forces = OpenGL->copyNodeForces(*atom);
    const double hf = roundHalfEven(lengthOf(forces.hapticForce), 3);
    const double sf = roundHalfEven(lengthOf(forces.appliedForce), 3);
    values.hapticForce = generalNumber(hf);
    values.scaledForce = generalNumber(sf);
    // Tests the rounded force for exact equality. With eqForce 1 and a maximum of 2.5, a length of
    // 2.4998 rounds to 2.5 and is bold, while 2.499 stays plain.
    values.bold = static_cast<float>(hf / eqForce) == OpenGL->getForceMax();
  }
  for (QTextEdit* box : {realTimeForceBox, realTimeForceBox2}) writePanel(box, values, Rc, finalM, N, flucPerc);
}

void Form1::rebuildAppliedForces() {
  // Constructing the writer clears the box, so the list is built anew and stays empty when no
  // contact atom carries a force.
  PanelWriter w(appliedForcesTextBox);
  for (Atom* atom : OpenGL->getAtomContactList()) {
    const Vector3d f = OpenGL->copyNodeForces(*atom).appliedForce;
    if (f.x == 0.0f && f.y == 0.0f && f.z == 0.0f) continue;
    const float sum = static_cast<float>(double(f.x) * f.x + double(f.y) * f.y + double(f.z) * f.z);
    const double magnitude = roundHalfEven(static_cast<float>(std::sqrt(sum)), 3);
    w.add(QStringLiteral("Chain: ") + residueOf(atom) + QStringLiteral(" Force: ") + generalNumber(magnitude) +
          QStringLiteral(" kcal mol"));
    w.add(QStringLiteral("-1"), Run::Sup).add(QStringLiteral("Å")).add(QStringLiteral("-1"), Run::Sup);
    w.add(QStringLiteral(" \n"));
  }
}

// The pressed flag makes the page change once per press: a held button, or a change from 1 to 2,
// does nothing until the button reads 0.
void Form1::watchStylusButtons() {
  const int button = OpenGL->gethapticButton();
  if (!pressed && (button == 1 || button == 2)) {
    pressed = true;
    setPageEnabled(elasticNetworkTab, false);
  }
  if (pressed && OpenGL->gethapticButton() == 0) {
    pressed = false;
    setPageEnabled(elasticNetworkTab, true);
  }
}

void Form1::firstEntryStep() {
  // The order matters: the device is polled only once a molecule is loaded and introState is down,
  // which openSessionToolStripMenuItem_Click holds up during a restore.
  if (firstEntry || !OpenGL->getXRK_loaded() || introState || !OpenGL->pollHapticFirstEntry()) return;
  OpenGL->setHapticsTranslate(true);
  hapticsOnOff->setChecked(true);
  console::line() << "First Entry Trigger";
  infoText->setText(QStringLiteral(
      "Program Started\n\nTo translate the molecule move the probe sphere out of the cube, hold the F5 for fast "
      "translations.\nTo rotate the molecule, hold the button on the stylus.\n\nFor more advanced features, select "
      "the 'ENM Options' tab or look up a feature in the Help pages."));
  hapticsTranslate->setChecked(true);
  for (QWidget* page : {viewingTab, elasticNetworkTab, XRK_InfoTab}) setPageEnabled(page, true);
  // Set before the ElNemo return, so the step runs once for either kind of load.
  firstEntry = true;
  if (!loadedELNEMO) return;

  const std::vector<int> modes = OpenGL->getElNemoModes();
  // Up while the boxes are ticked, so anything setChecked triggers directly sees it; the loop
  // skips bad entries with continue, so it is always lowered afterwards.
  selectingALL = true;
  const std::size_t ticked = std::min<std::size_t>(modes.size(), kModeBoxes);
  for (std::size_t i = 0; i < ticked; ++i) {
    const int number = modes[i];
    // Mode numbers count from 1 and the array from 0: mode 7 ticks modeArray[6], while 0 or 21 is
    // logged and skipped.
    if (number < 1 || number > kModeBoxes) {
      console::line() << "ElNemo mode " << number << " has no mode box; it is not ticked";
      continue;
    }
    console::line() << number;
    modeArray[static_cast<std::size_t>(number - 1)]->setChecked(true);
  }
  selectingALL = false;
}

}  // namespace QZR
