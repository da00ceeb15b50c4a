// The mode selection of the "ENM Options" page: 20 mode boxes with their two
// group buttons, the mode slider and "Select Maximum Modes". Each change of
// the network's mode set is made inside the mode-set handshake with the
// simulation thread.
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <vector>

#include "app/window/form1.h"
#include "molecule/sim_state.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr int kModeBoxes = 20;
const QColor kActiveBackground(119, 136, 153);  // light slate grey
const QColor kInactiveBackground(105, 105, 105);  // dim grey

// Holds the mode-set handshake for one change: a step that is running
// refuses it, and it is asked again at once until granted.
class ModeSetChange {
 public:
  explicit ModeSetChange(OpenGLForm::COpenGL& view) : view_(view) {
    while (!view_.setChangingSimMode(true)) console::line() << "please wait...";
  }
  ~ModeSetChange() { view_.setChangingSimMode(false); }
  ModeSetChange(const ModeSetChange&) = delete;
  ModeSetChange& operator=(const ModeSetChange&) = delete;

 private:
  OpenGLForm::COpenGL& view_;
};

void showAsActive(QWidget* control, bool active) {
  QPalette colours = control->palette();
  colours.setColor(QPalette::Button, active ? kActiveBackground : kInactiveBackground);
  colours.setColor(QPalette::ButtonText, active ? Qt::white : Qt::black);
  control->setPalette(colours);
}

// The slider shows the selection mode by its background only.
void showSliderAsActive(QSlider* slider, bool active) {
  QPalette colours = slider->palette();
  colours.setColor(QPalette::Window, active ? kActiveBackground : kInactiveBackground);
  slider->setPalette(colours);
  slider->setAutoFillBackground(true);
}

// A control gets the focus by the user: not when its window comes back to
// the front.
bool enteredByUser(const QEvent* event) {
  if (event->type() != QEvent::FocusIn) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void Form1::connectNetworkPanel() {
  for (QPushButton* box : modeArray) connect(box, &QPushButton::toggled, this, &Form1::selectMode_CheckedChanged);
  connect(modes1_10, &QPushButton::clicked, this, &Form1::modes1_10_Click);
  connect(modes11_20, &QPushButton::clicked, this, &Form1::modes11_20_Click);
  connect(uncheckAllModes, &QPushButton::clicked, this, &Form1::uncheckAllModes_Click);
  // The slider's scroll comes before its value changes: the handlers read
  // the position it goes to.
  connect(modeSlider, &QSlider::actionTriggered, this, &Form1::modeSlider_Scroll);
  new EventHook(
      modeSlider,
      [this](QObject*, QEvent* event) {
        if (enteredByUser(event)) modeSlider_Enter();
        if (event->type() == QEvent::MouseButtonPress) modeSlider_MouseDown();
        return false;
      },
      modeSlider);
  connectForceControls();
}

bool Form1::modeBoxUsable(int box) const {
  if (box < 0 || box >= std::min(OpenGL->getMaxModes(), kModeBoxes)) return false;
  const std::vector<int> loaded = OpenGL->my_XRK_Model->getElNemoModes();
  return loaded.empty() || std::find(loaded.begin(), loaded.end(), box + 1) != loaded.end();
}

// A box of no mode does not stay ticked either, or it would still count in
// the fluctuation share.
void Form1::enableUsableModeBoxes() {
  deselectingALL = true;
  for (int i = 0; i < kModeBoxes; ++i) {
    const bool usable = modeBoxUsable(i);
    modeArray[i]->setEnabled(usable);
    if (!usable) modeArray[i]->setChecked(false);
  }
  deselectingALL = false;
}

bool Form1::checkForCheckedModes() const {
  return std::any_of(modeArray.begin(), modeArray.end(), [](const QPushButton* box) { return box->isChecked(); });
}

void Form1::selectMode_CheckedChanged() {
  if (!selectingALL && !deselectingALL) generatePossibleModalList();
}

// A box counts when it is ticked and enabled itself (the page may be locked
// while a stylus button is held) and stands for a mode the network has.
void Form1::generatePossibleModalList() {
  ModeSetChange change(*OpenGL);
  simMode = SimModeSelected;
  highlightSelectionMode();
  int modes[kModeBoxes] = {};
  int count = 0;
  for (int i = 0; i < kModeBoxes; ++i)
    if (modeArray[i]->isChecked() && modeArray[i]->isEnabledTo(elasticNetworkTab) && modeBoxUsable(i))
      modes[count++] = i;
  OpenGL->copyModesToXRK(modes, count);
  OpenGL->useAllModes(false);
  calculatePercentageDeformation(count);
  OpenGL->setElasticNetworkModeState(SimModeSelected);
}

// Ticks the enabled boxes first..last (0-based) and sends the list once.
void Form1::tickModeBoxes(int first, int last) {
  selectingALL = true;
  for (int i = first; i <= last; ++i)
    if (modeArray[i]->isEnabledTo(elasticNetworkTab) && modeBoxUsable(i)) modeArray[i]->setChecked(true);
  generatePossibleModalList();
  selectingALL = false;
}

void Form1::modes1_10_Click() { tickModeBoxes(0, 9); }
void Form1::modes11_20_Click() { tickModeBoxes(10, 19); }

void Form1::uncheckAllModes_Click() {
  ModeSetChange change(*OpenGL);
  simMode = SimModeMaximum;
  highlightSelectionMode();
  uncheckAllTheModes();
}

void Form1::uncheckAllTheModes() {
  deselectingALL = true;
  for (QPushButton* box : modeArray)
    if (box->isEnabledTo(elasticNetworkTab)) box->setChecked(false);
  OpenGL->copyModesToXRK(nullptr, 0);
  OpenGL->setElasticNetworkModeState(SimModeMaximum);
  OpenGL->useAllModes(true);
  deselectingALL = false;
  calculatePercentageDeformation(originalMaxModes);
}

// The colours come after all the unticking, which may highlight the boxes
// again on the way.
void Form1::untickAllModeBoxesInactive() {
  for (QPushButton* box : modeArray) box->setChecked(false);
  for (QPushButton* box : modeArray) showAsActive(box, false);
}

// Each ticked box reacts to its unticking on its own here.
void Form1::modeSlider_Enter() {
  simMode = SimModeSlider;
  highlightSelectionMode();
  untickAllModeBoxesInactive();
}

// One hold of the handshake covers the whole change: the boxes are unticked
// without their own reactions, which would take and give back the
// handshake in the middle of it and select the boxes' modes.
void Form1::modeSlider_MouseDown() {
  ModeSetChange change(*OpenGL);
  simMode = SimModeSlider;
  highlightSelectionMode();
  deselectingALL = true;
  untickAllModeBoxesInactive();
  deselectingALL = false;
  const int n = modeSlider->sliderPosition();
  OpenGL->useAllModes(false);
  OpenGL->selectSliderAmount(n);
  OpenGL->setElasticNetworkModeState(SimModeSlider);
  calculatePercentageDeformation(n);
}

void Form1::modeSlider_Scroll() {
  ModeSetChange change(*OpenGL);
  const int n = modeSlider->sliderPosition();
  OpenGL->useAllModes(false);
  OpenGL->selectSliderAmount(n);
  OpenGL->setElasticNetworkModeState(SimModeSlider);
  calculatePercentageDeformation(n);
}

void Form1::highlightSelectionMode() {
  const bool selected = simMode == SimModeSelected;
  showAsActive(modes1_10, selected);
  showAsActive(modes11_20, selected);
  for (QPushButton* box : modeArray) showAsActive(box, selected);
  showSliderAsActive(modeSlider, simMode == SimModeSlider);
  showAsActive(uncheckAllModes, simMode == SimModeMaximum);
}

}  // namespace QZR
