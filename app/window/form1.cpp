#include "app/window/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/dialogs/haptic_notice.h"
#include "app/dialogs/help_class.h"
#include "app/dialogs/tutorial_pop_up.h"
#include "app/window/configuration_file.h"
#include "app/window/view_stereo_controls.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr int kViewX = 10;
constexpr int kViewY = 30;
constexpr float kProbeRadius = 1.52f;

const QString kStartText = QStringLiteral(
    "To start please open a PDB file using the file menu.\n\n\n\nFor more information please check the help pages.");
const QString kCurrentInformation =
    QStringLiteral("Contacted Residue:\nForce Applied: \nScaling Factor (S): \nFluctuation Percentage:");

}  // namespace

std::int64_t Form1::ticksPerSecond = 0;

Form1::Form1() {
  OpenGLLoad = false;
  buildLayout();

  const QSize screen = QApplication::primaryScreen()->size();
  const int W = screen.width(), H = screen.height();
  tutorialWindow->move(W / 4, H / 4);

  const QSize view = viewSize(screen);
  OpenGL = std::make_unique<OpenGLForm::COpenGL>(this, view.width(), view.height(), kProbeRadius);
  // Without a parent they open centred on the screen; the view owns them.
  OpenGL->hapticSlowError = std::make_unique<SlowHapticErrorBox>();
  OpenGL->forceError = std::make_unique<HapticsForceErrorForm>();
  OpenGL->velError = std::make_unique<HapticsVelErrorForm>();
  OpenGL->spherePenError = std::make_unique<HapticsSpherePenetrationErrorForm>();
  OpenGLLoad = true;
  tutorialWindow->raise();

  leftMouse = rightMouse = pressed = firstEntry = false;
  for (QWidget* page : {viewingTab, elasticNetworkTab, XRK_InfoTab}) setPageEnabled(page, false);
  ticksPerSecond = sys::performanceFrequency();
  myHelpForm = std::make_unique<HelpClass>();
  eqForce = 1.0f;
  Rc = 0.0f;
  stereoControls = std::make_unique<ViewStereoControls>(*OpenGL);
  if (OpenGL->getStereoSupport()) myAdvOptions.enableStereoOptions();
  showStartText();

  MultiOpenFileDialog = std::make_unique<QFileDialog>(this);
  MultiOpenFileDialog->setFileMode(QFileDialog::ExistingFiles);
  MultiOpenFileDialog->setWindowTitle(QStringLiteral("Select the PDB files for the desired modes"));

  selectingALL = deselectingALL = false;
  loadMode = DataModeCancel;
  realTimeForceBox->setPlainText(kCurrentInformation);
  realTimeForceBox2->setPlainText(kCurrentInformation);
  introState = true;
  simMode = 2;
  loadedELNEMO = false;

  // The box says what the file says, so that leaving the panel keeps the
  // user's choice unless they change the box.
  const bool welcome = readOrCreateConfiguration();
  showOnLoadCheckBox->setChecked(!welcome);
  if (welcome) showWelcomePanel();

  tutorialWin = std::make_unique<TutorialPopUp>(this);
  inTutorial = false;
  connectInputHandlers();
  connectNetworkPanel();
  connectColouringPanel();

  // A message box during construction runs an event loop: the first tick
  // must not come before the view and every control exist.
  timer1->start();
  setGeometry(QApplication::primaryScreen()->availableGeometry());
  setWindowState(Qt::WindowMaximized);
}

// The view never reaches under the docked bars: its native window would
// draw over them.
QSize Form1::viewSize(QSize screen) {
  setGeometry(QApplication::primaryScreen()->availableGeometry());
  int docked = tabControl1->height();
  // isVisible would answer false for a child of a window that is not yet shown; isHidden tells
  // whether the bar itself is hidden.
  for (QProgressBar* bar : {scaleProgressBar, XRKcalcProgBar})
    if (!bar->isHidden()) docked += bar->height();
  const int roomWidth = width() - 2 * kViewX;
  const int roomHeight = height() - docked - kViewY;
  // The smaller limit wins, and never less than one pixel. With a screen of 1920 x 1080, a window
  // of 1920 x 1040 and 200 pixels of docked bars, the width is min(1900, 1900) = 1900 and the
  // height min(860, 810) = 810.
  return QSize(std::max(1, std::min(screen.width() - 20, roomWidth)),
               std::max(1, std::min(screen.height() - 220, roomHeight)));
}

Form1::~Form1() {
  console::line() << "attempting to close threads";
  timer1->stop();
  OpenGL->stopSchedular();
  OpenGL->terminateSimThread();
  OpenGL->Dispose();
  // Ended here and not left to the member destructors, so the view is gone while loadedAtoms and
  // loadedModel, which it points into, still exist.
  OpenGL.reset();
  console::line() << "attempting to delete components";
  delete timer1;
  console::line() << "finished deleting Form1";
}

QString Form1::startText() { return kStartText; }

void Form1::setPageEnabled(QWidget* page, bool enabled) { page->setEnabled(enabled); }

// Everything it does first, performDelete does again.
void Form1::closeToolStripMenuItem_Click() { performDelete(); }

void Form1::performDelete() {
  console::line() << "into perform delete functions";
  hapticsTranslate->setChecked(false);
  OpenGL->resetALL();
  console::line() << "reset transformations";
  for (QWidget* page : {viewingTab, elasticNetworkTab, XRK_InfoTab}) setPageEnabled(page, false);
  firstEntry = false;
  showStartText();
  console::line() << "Finished delete";
}

void Form1::showStartText() { infoText->setText(startText()); }

// Ends the run at once, but never with the device pushing or the simulation
// thread running: a standard thread still running at exit aborts the process.
// Nothing is disposed, and no static object is torn down under the live
// windows either.
void Form1::exitToolStripMenuItem_Click() {
  timer1->stop();
  OpenGL->stopSchedular();
  OpenGL->terminateSimThread();
  // quick_exit runs no destructors and need not flush open streams, so buffered output is written
  // out by hand first.
  std::cout.flush();
  std::fflush(nullptr);
  std::quick_exit(0);
}

// Closing the window leaves the event loop through quit, unlike the Exit command, which does not
// return from its handler.
void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  QApplication::quit();
}

void Form1::showWelcomePanel() {
  tutorialWindow->setVisible(true);
  tutorialWindow->setEnabled(true);
  tutorialWindow->raise();
}

void Form1::viewTutorialToolStripMenuItem_Click() { showWelcomePanel(); }

void Form1::leaveWelcomePanel() {
  if (tutorialWindow->isHidden()) return;
  tutorialWindow->setVisible(false);
  tutorialWindow->setEnabled(false);
  writeWelcomeSetting(configurationFile(), !showOnLoadCheckBox->isChecked());
}

// Once a molecule is loading or loaded, Open is off: one molecule per run.
void Form1::skipTutorial_Click() {
  leaveWelcomePanel();
  if (openToolStripMenuItem->isEnabled()) openFile();
}

void Form1::viewTutorial_Click() {
  leaveWelcomePanel();
  // The flag and the pointer are set before exec, which runs its own event loop until the dialog
  // closes, so handlers called meanwhile already find them.
  inTutorial = true;
  dataOP.setInTutorial(true);
  dataOP.insertPointerTut(tutorialWin.get());
  tutorialWin->exec();
}

void Form1::tutorialStep(TutorialStep step) {
  if (!inTutorial) return;
  if (step == TutorialStep::PdbFile) opfdlg.setDirectory(tutorialFolder());
  tutorialWin->showFor(step);
}

void Form1::advancedOptionsToolStripMenuItem_Click() {
  // The dialog gets a plain pointer; the window keeps ownership of the stereo controls.
  myAdvOptions.recieveOGL(stereoControls.get());
  myAdvOptions.exec();
}

void Form1::aboutToolStripMenuItem_Click() { aboutBox.exec(); }

void Form1::contentsToolStripMenuItem_Click() { myHelpForm->showHelp_Click(); }

void Form1::indexToolStripMenuItem_Click() { myHelpForm->showIndex_Click(); }

void Form1::searchToolStripMenuItem_Click() { myHelpForm->showHelp_Click(); }

}  // namespace QZR
