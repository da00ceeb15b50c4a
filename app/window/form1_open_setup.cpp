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
#include "app/window/form1.h"
#include "app/window/general_number.h"
#include "molecule/standard_file_loader.h"
#include "network/model/elastic_network_model.h"
#include "network/model/load_result.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr int kModeBoxes = 20;
constexpr int kRigidModes = 6;

}  // namespace

bool Form1::setupXRK() {
  OpenGL->stopSchedular();
  bool ready = false;
  switch (loadMode) {
    case DataModeCancel:
      return false;
    case DataModePdbAnalysis:
      ready = setupOwnAnalysis();
      break;
    case DataModeElNemo:
      ready = setupElNemo();
      break;
    case DataModeSavedFiles:
      setupSavedFiles();
      ready = true;
      break;
    case DataModeSortedText:
      ready = setupSortedText();
      break;
    default:
      return false;
  }
  if (loadMode == DataModeCancel) return false;
  endStep();
  return ready;
}

QString Form1::chooseResultFolder() {
  QFileDialog folder(this);
  folder.setObjectName(QStringLiteral("folderBrowserDialog1"));
  folder.setOption(QFileDialog::ShowDirsOnly);
  folder.setFileMode(QFileDialog::Directory);
  folder.setWindowTitle(QStringLiteral(
      "Select folder to save normal mode analysis results\nFailure to select will default to the application "
      "installation directory."));
  if (const std::optional<QStringList> chosen = runFileDialog(folder)) return chosen->front();
  return QCoreApplication::applicationDirPath();
}

bool Form1::setupOwnAnalysis() {
  QtProgress progress(XRKcalcProgBar);
  OpenGL->setRc(Rc);
  OpenGL->setXRKRenderingDataUp();
  const int nodes = OpenGL->getAmountOfAtoms();
  console::line() << "amount of c alpha: " << nodes;
  loadCorvane.setOkButtonToDiagNow(nodes > 1000, nodes);
  loadCorvane.showMemoryNeed(nodes);
  XRKcalcProgBar->setVisible(true);

  std::string folder;
  MarshalString(chooseResultFolder(), folder);
  console::line() << "PATH: " << folder;
  OpenGL->setDirectory(folder);
  if (!OpenGL->getXRKSetup() && loadCorvane.exec() != QDialog::Accepted) return declineAnalysis();

  // Each step has told the user why it refused.
  if (!OpenGL->setupElasticNetwork(progress) || !OpenGL->writeNewElasticNetworkData(progress)) {
    XRKcalcProgBar->setVisible(false);
    return false;
  }
  originalMaxModes = OpenGL->calcMaxPossibleModes(progress);
  offerModes(progress);
  console::line() << "S: " << OpenGL->getS();
  loadCorvane.changeLabel(isOmni);
  loadCorvane.exec();
  OpenGL->startSchedular();
  console::line() << "COMPLETE SETUP";
  return true;
}

bool Form1::setupElNemo() {
  OpenGL->setXRKRenderingDataUp();
  applyFilter(*MultiOpenFileDialog, QStringLiteral("PDB files (*.pdb)|*.pdb"), 2);
  const std::optional<QStringList> modeFiles = runFileDialog(*MultiOpenFileDialog);
  if (!modeFiles) return false;
  OpenGL->setupArraysForElNemoInput();
  for (const QString& name : *modeFiles) {
    std::string path;
    MarshalString(name, path);
    OpenGL->pipeNewModeFileToXRK(path);
  }

  // Only the numbers 1 to 20 have a box.
  for (int number : OpenGL->getElNemoModes())
    if (number < 1 || number > kModeBoxes)
      console::line() << "ElNemo mode " << number << " has no mode box; it is not offered";

  EnteringEigenValues entering(this);
  entering.exec();
  int count = 0;
  const std::vector<double> values = entering.getEigenVals(count);
  for (int i = kRigidModes; i < count; ++i) OpenGL->addEigenValueToXRK(values[static_cast<std::size_t>(i)], i - kRigidModes);

  enableModeAndForceControls();
  undoSelection->setEnabled(true);
  resetSimulation->setEnabled(true);
  OpenGL->setupSelectedELNemoModes();
  OpenGL->calculateForceScaler();
  OpenGL->finalizeEigenValues(count);

  originalMaxModes = OpenGL->getMaxModes();
  setDisplayedScale(OpenGL->getS());
  uncheckAllModes->setText(QStringLiteral("Select %1 out of %2 total modes")
                               .arg(originalMaxModes)
                               .arg(OpenGL->getTotalModes()));
  modeSlider->setMaximum(originalMaxModes);
  calculatePercentageDeformation(originalMaxModes);
  // The loaded numbers below M only: the model holds no other mode.
  enableUsableModeBoxes();
  loadCorvane.changeLabel(isOmni);
  loadCorvane.exec();
  OpenGL->resetALL();
  OpenGL->startSchedular();
  OpenGL->fireSimulationThread();
  loadedELNEMO = true;
  introState = false;
  return true;
}

void Form1::setupSavedFiles() {
  QtProgress progress(XRKcalcProgBar);
  OpenGL->setXRKRenderingDataUp();
  OpenGL->setupBinaryXRK();
  originalMaxModes = OpenGL->calcMaxPossibleModes(progress);
  Rc = OpenGL->getRc();
  offerModes(progress);
  console::line() << "gotS " << OpenGL->getS();
  console::line() << "showing";
  loadCorvane.changeLabel(isOmni);
  loadCorvane.exec();
  OpenGL->startSchedular();
}

// M is the smallest of the budget, the eigenvalues and the rows the file
// holds: a mode without its value or its vector would move nothing.
bool Form1::setupSortedText() {
  QtProgress progress(XRKcalcProgBar);
  OpenGL->setXRKRenderingDataUp();
  StandardFileLoader reader;
  const std::optional<QString> chosen =
      chooseExistingFile(QStringLiteral("txt files (*.txt)|*.txt|All files (*.*)|*.*"), 2);
  if (!chosen) return false;
  setOpenCommandsEnabled(false);
  std::string path;
  MarshalString(*chosen, path);
  if (!reader.openStream(path)) console::line(console::Warning) << "cannot open the eigen text file " << path;
  reader.openFile();

  int M = OpenGL->calcMaxPossibleModesStandardFile(progress);
  const std::vector<double> eigenValues = reader.getEigenVals();
  for (std::size_t i = 0; i < eigenValues.size(); ++i) OpenGL->addEigenValueToXRK(eigenValues[i], static_cast<int>(i));
  OpenGL->calculateForceScaler();
  setDisplayedScale(OpenGL->getS());
  console::line() << "S: " << OpenGL->getS();

  const int T = OpenGL->getTotalModes();
  M = std::min(M, static_cast<int>(std::min<std::size_t>(eigenValues.size(), static_cast<std::size_t>(T))));
  const int rows = reader.inputAmountToRead(M, T);
  if (rows < M) console::line() << "the eigen text file holds " << rows << " of " << M << " eigenvectors";
  M = std::max(0, std::min(M, rows));
  OpenGL->my_XRK_Model->totalMaxModes = M;
  originalMaxModes = M;
  OpenGL->insertEigenVectors(reader.getEigenVectors());
  showModeBudget(M);

  modes1_10->setEnabled(true);
  modes11_20->setEnabled(true);
  forceMagSlider->setEnabled(true);
  enableUsableModeBoxes();
  uncheckAllModes->setEnabled(true);
  XRKcalcProgBar->setValue(100);
  loadCorvane.changeLabel(isOmni);
  loadCorvane.exec();
  calculatePercentageDeformation(M);
  OpenGL->resetALL();
  OpenGL->startSchedular();
  OpenGL->fireSimulationThread();
  introState = false;
  return true;
}

// The mode budget found, shown and offered, for the paths whose modes come
// from the network's own files.
void Form1::offerModes(QtProgress& progress) {
  progress.step();
  console::line() << "max modes detected: " << originalMaxModes;
  showModeBudget(originalMaxModes);
  calculatePercentageDeformation(originalMaxModes);
  enableModeAndForceControls();
  enableUsableModeBoxes();
  finishProgress();
  setDisplayedScale(OpenGL->getS());
}

void Form1::showModeBudget(int M) {
  currentModesSelectedLabel->setText(QStringLiteral("Amount of Modes Selected:  %1").arg(M));
  const int T = OpenGL->getTotalModes();
  modeSlider->setMaximum(M);
  if (OpenGL->getXRK_loadMode() == LoadResultResponseMatrix)
    uncheckAllModes->setText(QStringLiteral("Select all %1 modes").arg(T));
  else
    uncheckAllModes->setText(QStringLiteral("Select %1 out of %2 total modes").arg(M).arg(T));
}

void Form1::enableModeAndForceControls() {
  for (QWidget* control : {static_cast<QWidget*>(showXRKBBCheckBox), static_cast<QWidget*>(showSelectedAtoms),
                           static_cast<QWidget*>(showForces), static_cast<QWidget*>(hideSpheres),
                           static_cast<QWidget*>(saveForces), static_cast<QWidget*>(uncheckAllModes),
                           static_cast<QWidget*>(dispCurrentForceLbl), static_cast<QWidget*>(modes1_10),
                           static_cast<QWidget*>(modes11_20), static_cast<QWidget*>(forceMagSlider)})
    control->setEnabled(true);
}

void Form1::finishProgress() {
  XRKcalcProgBar->setValue(100);
  QtProgress(XRKcalcProgBar).step();
  XRKcalcProgBar->setVisible(false);
}

}  // namespace QZR
