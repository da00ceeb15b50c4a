// The network set-up of a load, one path per data source, each ending with
// the mode and force controls enabled and the scheduler running.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/entering_eigen_values.h"
#include "app/dialogs/file_choice.h"
#include "app/dialogs/file_filter.h"
#include "app/dialogs/marshal_string.h"
#include "app/dialogs/qt_progress.h"
#include "app/dialogs/tutorial_pop_up.h"
#include "app/window/analysis_speed.h"
#include "app/window/form1.h"
#include "app/window/general_number.h"
#include "molecule/standard_file_loader.h"
#include "network/model/elastic_network_model.h"
#include "network/model/load_result.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

// Turns a loaded molecule into a network whose modes the user can choose. setupXRK picks one path
// by loadMode and acts on its outcome: Abandoned undoes the load, the other two finish it with
// endStep, and only Ready returns true. Each path builds the network first, then obtains the
// modes, the scale S and the mode budget, and near its end enables the controls and starts the
// scheduler. Long work goes through runLoadStep, whose false return means a cancelled load, so the
// paths answer it with Abandoned. The budget reaches the labels and the slider through
// originalMaxModes.
constexpr int kModeBoxes = 20;
constexpr int kRigidModes = 6;

}  // namespace

bool Form1::setupXRK() {
  // Stopped before any path changes the model; each path that ends Ready starts it again as one of
  // its last acts.
  OpenGL->stopSchedular();
  SetupOutcome outcome = SetupOutcome::WithoutModes;
  switch (loadMode) {
    case DataModePdbAnalysis:
      outcome = setupOwnAnalysis();
      break;
    case DataModeElNemo:
      outcome = setupElNemo();
      break;
    case DataModeSavedFiles:
      outcome = setupSavedFiles();
      break;
    case DataModeSortedText:
      outcome = setupSortedText();
      break;
    default:
      return false;
  }
  if (outcome == SetupOutcome::Abandoned) {
    abandonLoad();
    return false;
  }
  endStep();
  return outcome == SetupOutcome::Ready;
}

// Always yields a path for the caller to write to: a dismissed dialog gives the application's
// directory instead of stopping the load.
QString Form1::chooseResultFolder() {
  QFileDialog folder(this);
  folder.setObjectName(QStringLiteral("folderBrowserDialog1"));
  folder.setOption(QFileDialog::ShowDirsOnly);
  folder.setFileMode(QFileDialog::Directory);
  folder.setWindowTitle(QStringLiteral(
      "Select folder to save normal mode analysis results\nFailure to select will default to the application "
      "installation directory."));
  showTitleInside(folder);
  tutorialStep(TutorialStep::ResultsFolder);
  if (const std::optional<QStringList> chosen = runFileDialog(folder)) return chosen->front();
  return QCoreApplication::applicationDirPath();
}

// Computes the modes on this computer: network, timing, folder and consent, Hessian, modes,
// calibration, response matrix, files, budget. A cancelled step or a declined dialog gives
// Abandoned, a refused Hessian or solution gives WithoutModes, and files that could not be written
// still end in Ready.
Form1::SetupOutcome Form1::setupOwnAnalysis() {
  QtProgress progress(XRKcalcProgBar);
  OpenGL->setRc(Rc);
  if (!buildNetwork()) return SetupOutcome::Abandoned;
  const int nodes = OpenGL->getAmountOfAtoms();
  console::line() << "amount of c alpha: " << nodes;
  AnalysisSpeed speed;
  if (!runLoadStep(QStringLiteral("Timing this computer"), [&speed](ui::Progress&) { speed = measuredAnalysisSpeed(); }))
    return SetupOutcome::Abandoned;
  hideLoadStatus();
  // The first argument turns true above 1000 nodes: 1000 passes false, 1001 passes true.
  loadCorvane.setOkButtonToDiagNow(nodes > 1000, nodes, speed);
  loadCorvane.showMemoryNeed(nodes);
  XRKcalcProgBar->setVisible(true);

  std::string folder;
  MarshalString(chooseResultFolder(), folder);
  console::line() << "PATH: " << folder;
  OpenGL->setDirectory(folder);
  // When getXRKSetup is already true the && stops there and no question is asked. Otherwise any
  // answer but Accepted gives up the load.
  if (!OpenGL->getXRKSetup() && loadCorvane.exec() != QDialog::Accepted) {
    console::line() << "normal mode analysis declined";
    return SetupOutcome::Abandoned;
  }

  // Each step has told the user why it refused.
  bool analysed = false;
  // Two results are kept apart here: a false from runLoadStep means cancelled, a false in analysed
  // means the model refused. The inner && keeps the solver from running on a refused Hessian, and
  // a refusal passes on to the test below.
  if (!runLoadStep(QStringLiteral("Building the Hessian matrix"),
                   [&](ui::Progress& bar) { analysed = OpenGL->buildHessian(bar); }) ||
      (analysed && !runLoadStep(QStringLiteral("Solving the normal modes"),
                                [&](ui::Progress& bar) { analysed = OpenGL->solveModes(bar); })))
    return SetupOutcome::Abandoned;
  // abandonLoad does not run for a refusal, so the progress displays have to be taken down here.
  if (!analysed) {
    XRKcalcProgBar->setVisible(false);
    hideLoadStatus();
    return SetupOutcome::WithoutModes;
  }
  bool written = false;
  // The chain stops at the first cancelled step: a Cancel during the calibration leaves the
  // response matrix unformed and no files written.
  if (!runLoadStep(QStringLiteral("Calibrating the force scale"), [&](ui::Progress&) { OpenGL->calibrateOwnModes(); }) ||
      !runLoadStep(QStringLiteral("Forming the response matrix"), [&](ui::Progress&) { OpenGL->formResponseMatrix(); }) ||
      !runLoadStep(QStringLiteral("Writing the processed files"),
                   [&](ui::Progress& bar) { written = OpenGL->writeNewElasticNetworkData(bar); }))
    return SetupOutcome::Abandoned;
  // The analysis in memory is sound; only the files for a later run are
  // missing, and the user has been told so.
  if (!written)
    console::line(console::Warning) << "the processed files were not written: going on with the analysis in memory";
  // Has to come before offerModes, which reads the originalMaxModes that this step fills in.
  if (!findModeBudget()) return SetupOutcome::Abandoned;
  offerModes(progress);
  console::line() << "S: " << OpenGL->getS();
  showDeviceInstructions();
  // The answer does not matter this time; exec holds the set-up until the dialog is closed, so the
  // scheduler starts only afterwards.
  loadCorvane.exec();
  // The simulation thread is left to openFile, which fires it once setupXRK has returned true for
  // this source.
  OpenGL->startSchedular();
  console::line() << "COMPLETE SETUP";
  return SetupOutcome::Ready;
}

// The first step of all four paths. The call inside reports no result, so false here can only mean
// a cancelled load.
bool Form1::buildNetwork() {
  return runLoadStep(QStringLiteral("Building the elastic network"),
                     [this](ui::Progress&) { OpenGL->setXRKRenderingDataUp(); });
}

// The budget is written on the worker, which runLoadStep joins before it returns. A Cancel during
// the step gives false even though originalMaxModes has been set.
bool Form1::findModeBudget() {
  return runLoadStep(QStringLiteral("Finding the mode budget"),
                     [this](ui::Progress& bar) { originalMaxModes = OpenGL->calcMaxPossibleModes(bar); });
}

// Joins mode vectors from the chosen files with eigenvalues entered by the user. Dismissing the
// file dialog keeps the molecule without modes; files without a mode, a failed selection or values
// that move nothing give up the load.
Form1::SetupOutcome Form1::setupElNemo() {
  if (!buildNetwork()) return SetupOutcome::Abandoned;
  applyFilter(*MultiOpenFileDialog, QStringLiteral("PDB files (*.pdb)|*.pdb"), 2);
  const std::optional<QStringList> modeFiles = runFileDialog(*MultiOpenFileDialog);
  if (!modeFiles) return SetupOutcome::WithoutModes;
  OpenGL->setupArraysForElNemoInput();
  // Converted before the step starts, so that the worker handles plain strings only.
  std::vector<std::string> paths;
  for (const QString& name : *modeFiles) {
    std::string path;
    MarshalString(name, path);
    paths.push_back(path);
  }
  if (!runLoadStep(QStringLiteral("Reading the ElNemo mode files"), [&](ui::Progress&) {
        for (const std::string& path : paths) OpenGL->pipeNewModeFileToXRK(path);
      }))
    return SetupOutcome::Abandoned;
  hideLoadStatus();
  const std::vector<int> loaded = OpenGL->getElNemoModes();
  // No eigenvalue could make a network of no mode move; the model says why.
  if (loaded.empty()) {
    OpenGL->setupSelectedELNemoModes();
    return SetupOutcome::Abandoned;
  }

  // Only the numbers 1 to 20 have a box.
  for (int number : loaded)
    if (number < 1 || number > kModeBoxes)
      console::line() << "ElNemo mode " << number << " has no mode box; it is not offered";

  EnteringEigenValues entering(this);
  entering.exec();
  int count = 0;
  const std::vector<double> values = entering.getEigenVals(count);
  // The first six values belong to the rigid-body modes and are passed over: with a count of 26,
  // values[6] to values[25] go to slots 0 to 19. A count of 6 or less adds nothing.
  for (int i = kRigidModes; i < count; ++i) OpenGL->addEigenValueToXRK(values[static_cast<std::size_t>(i)], i - kRigidModes);

  if (!OpenGL->setupSelectedELNemoModes()) return SetupOutcome::Abandoned;
  OpenGL->calculateForceScaler();
  OpenGL->finalizeEigenValues(count);
  if (!anyLoadedModeMoves(loaded)) {
    console::line(console::Warning) << "no eigenvalue entered for the loaded ElNemo modes: the load is stopped";
    ui::showMessage("No eigenvalue was entered for the loaded ElNemo modes, so none of them can move the network. "
                    "Open the files again and paste all of ElNemo's eigenvalues, from the six rigid-body modes on.",
                    "Elastic Network Setup Error", ui::Buttons::OK, ui::Icon::Warning);
    return SetupOutcome::Abandoned;
  }
  setModeAndForceControlsEnabled(true);
  undoSelection->setEnabled(true);
  resetSimulation->setEnabled(true);

  // The budget is read from the model here; this path runs no search through findModeBudget.
  originalMaxModes = OpenGL->getMaxModes();
  setDisplayedScale(OpenGL->getS());
  uncheckAllModes->setText(QStringLiteral("Select %1 out of %2 total modes")
                               .arg(originalMaxModes)
                               .arg(OpenGL->getTotalModes()));
  modeSlider->setMaximum(originalMaxModes);
  calculatePercentageDeformation(originalMaxModes);
  // The loaded numbers below M only: the model holds no other mode.
  enableUsableModeBoxes();
  showDeviceInstructions();
  loadCorvane.exec();
  OpenGL->resetALL();
  OpenGL->startSchedular();
  OpenGL->fireSimulationThread();
  loadedELNEMO = true;
  introState = false;
  return SetupOutcome::Ready;
}

// A loaded mode moves the network when its eigenvalue was entered: only then
// does it keep a compliance after the calibration.
bool Form1::anyLoadedModeMoves(const std::vector<int>& loaded) const {
  // Mode numbers start at 1 and getRMSingle counts from 0, so mode 7 is looked up at 6. An empty
  // list gives false.
  return std::any_of(loaded.begin(), loaded.end(), [this](int mode) { return OpenGL->getRMSingle(mode - 1) > 0.0; });
}

// loadSavedFiles has already read the files, so this path neither solves nor calibrates. As with
// the own analysis, openFile fires the simulation thread on Ready.
Form1::SetupOutcome Form1::setupSavedFiles() {
  QtProgress progress(XRKcalcProgBar);
  if (!buildNetwork()) return SetupOutcome::Abandoned;
  // Its drawing lists belong to the view's context: on this thread.
  OpenGL->setupBinaryXRK();
  if (!findModeBudget()) return SetupOutcome::Abandoned;
  // Replaces the default of 11.0 that openFile set, since no cutoff is asked for with this source.
  Rc = OpenGL->getRc();
  offerModes(progress);
  console::line() << "gotS " << OpenGL->getS();
  console::line() << "showing";
  showDeviceInstructions();
  loadCorvane.exec();
  OpenGL->startSchedular();
  return SetupOutcome::Ready;
}

// M is the smallest of the budget, the eigenvalues and the rows the file
// holds: a mode without its value or its vector would move nothing. The
// calibration comes last: without usable B-factors it measures the network's
// own fluctuation, which needs the vectors in.
Form1::SetupOutcome Form1::setupSortedText() {
  if (!buildNetwork()) return SetupOutcome::Abandoned;
  StandardFileLoader reader;
  const std::optional<QString> chosen =
      chooseExistingFile(QStringLiteral("txt files (*.txt)|*.txt|All files (*.*)|*.*"), 2);
  // No file chosen keeps the molecule without modes, while a chosen file that does not open gives
  // up the load.
  if (!chosen) return SetupOutcome::WithoutModes;
  setOpenCommandsEnabled(false);
  std::string path;
  MarshalString(*chosen, path);
  if (!reader.openStream(path)) {
    console::line(console::Warning) << "cannot open the eigen text file " << path;
    ui::showMessage("File Input Error, the eigen text file " + path + " cannot be opened.",
                    "Elastic Network Setup Error", ui::Buttons::OK, ui::Icon::Warning);
    return SetupOutcome::Abandoned;
  }
  int M = 0;
  // M is written on the worker; reading it below is sound because runLoadStep joins the worker
  // before returning.
  if (!runLoadStep(QStringLiteral("Reading the eigenvalues and finding the mode budget"), [&](ui::Progress& bar) {
        reader.openFile();
        M = OpenGL->calcMaxPossibleModesStandardFile(bar);
      }))
    return SetupOutcome::Abandoned;
  const std::vector<double> eigenValues = reader.getEigenVals();
  // Every value is handed over from slot 0 on, with none passed over as in the ElNemo path.
  for (std::size_t i = 0; i < eigenValues.size(); ++i) OpenGL->addEigenValueToXRK(eigenValues[i], static_cast<int>(i));

  const int T = OpenGL->getTotalModes();
  // With a budget of 50, 40 eigenvalues and a T of 300, M becomes 40. The list size is limited by
  // T before the cast, so a very long list cannot overflow the int.
  M = std::min(M, static_cast<int>(std::min<std::size_t>(eigenValues.size(), static_cast<std::size_t>(T))));
  int rows = 0;
  if (!runLoadStep(QStringLiteral("Reading the eigenvectors"), [&](ui::Progress&) { rows = reader.inputAmountToRead(M, T); }))
    return SetupOutcome::Abandoned;
  if (rows < M) console::line() << "the eigen text file holds " << rows << " of " << M << " eigenvectors";
  // Missing rows lower M once more: 40 wanted and 35 read gives 35. The outer max keeps a negative
  // count from reaching the model and the slider.
  M = std::max(0, std::min(M, rows));
  // The model and the window both get the final M, and they get it before the vectors go in.
  OpenGL->my_XRK_Model->totalMaxModes = M;
  originalMaxModes = M;
  if (!runLoadStep(QStringLiteral("Calibrating the force scale"), [&](ui::Progress&) {
        OpenGL->insertEigenVectors(reader.getEigenVectors());
        OpenGL->calculateForceScaler();
      }))
    return SetupOutcome::Abandoned;
  hideLoadStatus();
  setDisplayedScale(OpenGL->getS());
  console::line() << "S: " << OpenGL->getS();
  showModeBudget(M);

  modes1_10->setEnabled(true);
  modes11_20->setEnabled(true);
  forceMagSlider->setEnabled(true);
  enableUsableModeBoxes();
  uncheckAllModes->setEnabled(true);
  XRKcalcProgBar->setValue(100);
  showDeviceInstructions();
  loadCorvane.exec();
  calculatePercentageDeformation(M);
  OpenGL->resetALL();
  OpenGL->startSchedular();
  OpenGL->fireSimulationThread();
  introState = false;
  return SetupOutcome::Ready;
}

// The mode budget found, shown and offered, for the paths whose modes come
// from the network's own files.
void Form1::offerModes(QtProgress& progress) {
  // Expects originalMaxModes to be set already; both callers run findModeBudget just before.
  hideLoadStatus();
  progress.step();
  console::line() << "max modes detected: " << originalMaxModes;
  showModeBudget(originalMaxModes);
  calculatePercentageDeformation(originalMaxModes);
  // Opens the shared controls as a set; which of the single mode boxes can be used is left to the
  // next call.
  setModeAndForceControlsEnabled(true);
  enableUsableModeBoxes();
  finishProgress();
  setDisplayedScale(OpenGL->getS());
}

// Limits the slider to M and words the button by what was loaded: with a response matrix it names
// all T modes, otherwise an M of 40 and a T of 300 read "Select 40 out of 300 total modes".
void Form1::showModeBudget(int M) {
  currentModesSelectedLabel->setText(QStringLiteral("Amount of Modes Selected:  %1").arg(M));
  const int T = OpenGL->getTotalModes();
  modeSlider->setMaximum(M);
  if (OpenGL->getXRK_loadMode() == LoadResultResponseMatrix)
    uncheckAllModes->setText(QStringLiteral("Select all %1 modes").arg(T));
  else
    uncheckAllModes->setText(QStringLiteral("Select %1 out of %2 total modes").arg(M).arg(T));
}

// Switches the controls that open and close together. The single mode boxes, undoSelection and
// resetSimulation are not among them, so callers see to those.
void Form1::setModeAndForceControlsEnabled(bool enabled) {
  // The casts give the braced list one element type; pointers to different widget classes could
  // not form one.
  for (QWidget* control : {static_cast<QWidget*>(showXRKBBCheckBox), static_cast<QWidget*>(showSelectedAtoms),
                           static_cast<QWidget*>(showForces), static_cast<QWidget*>(hideSpheres),
                           static_cast<QWidget*>(saveForces), static_cast<QWidget*>(uncheckAllModes),
                           static_cast<QWidget*>(dispCurrentForceLbl), static_cast<QWidget*>(modes1_10),
                           static_cast<QWidget*>(modes11_20), static_cast<QWidget*>(forceMagSlider)})
    control->setEnabled(enabled);
}

// Fills the bar before hiding it. The temporary QtProgress wraps the same bar, as the caller's own
// is not passed in.
void Form1::finishProgress() {
  XRKcalcProgBar->setValue(100);
  QtProgress(XRKcalcProgBar).step();
  XRKcalcProgBar->setVisible(false);
}

}  // namespace QZR
