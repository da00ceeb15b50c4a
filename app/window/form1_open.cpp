// The open command: the data source, the PDB file and the cutoff, the
// molecule handed to the view and the device, then the network set-up for
// the chosen source and the end step of the load.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/marshal_string.h"
#include "app/dialogs/tutorial_pop_up.h"
#include "app/window/command_running.h"
#include "app/window/form1.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

// Carries the open command from the data source dialog to a working network. Saved files go
// through loadSavedFiles, which calls setupXRK itself; the other sources read a PDB file in
// loadPdbFile, and openFile calls setupXRK afterwards. Both loaders run loadStartSteps before the
// network set-up, and both give up when runLoadStep reports a cancelled load. For a known source
// setupXRK finishes with either abandonLoad or endStep. The members loadMode, Rc, renderingXRK and
// loadCancelled carry the state between these stages.
constexpr float kDefaultRc = 11.0f;
constexpr std::size_t kMinimumNodes = 3;

}  // namespace

void Form1::setOpenCommandsEnabled(bool enabled) {
  openSessionToolStripMenuItem->setEnabled(enabled);
  openToolStripMenuItem->setEnabled(enabled);
}

void Form1::openFile() {
  // One molecule per run, and one command at a time.
  if (loadRunning || !openToolStripMenuItem->isEnabled()) return;
  // The dialogs and load steps below run event loops of their own, so openFile can be reached
  // again before it returns; the test of loadRunning above turns such a call away.
  const CommandRunning running(loadRunning);
  leaveWelcomePanel();
  // runLoadStep refuses to start while this is set, so a Cancel left from an earlier load has to
  // be cleared before the first step.
  loadCancelled = false;

  Rc = kDefaultRc;
  tutorialStep(TutorialStep::DataSource);
  dataOP.exec();
  loadMode = dataOP.getDataMode();
  renderingXRK = true;
  if (loadMode == DataModeCancel) return;

  if (loadMode == DataModeSavedFiles) {
    console::line() << "loading internal files...";
    if (loadSavedFiles(dataOP.getInternalFileNames())) {
      OpenGL->resetALL();
      OpenGL->fireSimulationThread();
    }
    return;
  }

  if (loadMode == DataModePdbAnalysis) console::line() << "internal eigen calculation";
  if (loadMode == DataModeElNemo) console::line() << "LOADING EL NEMO";
  tutorialStep(TutorialStep::PdbFile);
  const std::optional<QString> pdbPath = chooseExistingFile(QStringLiteral("PDB files (*.pdb)|*.pdb"), 2);
  if (!pdbPath) return;
  // Leaving either dialog above returns with the open commands still on. From here they stay off
  // until the file is refused below or abandonLoad runs.
  setOpenCommandsEnabled(false);

  dataOP.showInput();
  Rc = dataOP.getRc();
  // Negated so that a NaN fails as well as zero and negative values; each of them becomes 11.0.
  if (!(Rc > 0.0f)) {
    ui::showMessage("Invalid or empty input for Rc, defaulting Rc to 11.0 \xC3\x85.", "Rc Entry Error",
                    ui::Buttons::OK, ui::Icon::Warning);
    Rc = kDefaultRc;
  }
  if (!loadPdbFile(*pdbPath)) {
    renderingXRK = false;
    XRKcalcProgBar->setVisible(false);
    hideLoadStatus();
    setOpenCommandsEnabled(true);
    return;
  }
  // Only the own analysis is started here: setupElNemo and setupSortedText fire the simulation
  // thread themselves, and saved files have returned above.
  if (setupXRK() && loadMode == DataModePdbAnalysis) {
    OpenGL->resetALL();
    OpenGL->fireSimulationThread();
  }
}

// Reads the processed files, prepares the device without atoms and runs the set-up. True means the
// set-up ended Ready, on which openFile starts the simulation thread.
bool Form1::loadSavedFiles(const QStringList& chosen) {
  std::vector<std::string> names;
  for (const QString& name : chosen) {
    std::string path;
    MarshalString(name, path);
    names.push_back(path);
  }
  bool read = false;
  const bool finished = runLoadStep(QStringLiteral("Reading the processed files"),
                                    [&](ui::Progress&) { read = OpenGL->recieveXRKFileNames(names); });
  hideLoadStatus();
  XRKcalcProgBar->setVisible(false);
  // A cancelled step still runs to its end, so read can be true while finished is false; both are
  // needed to go on.
  if (!finished || !read) {
    renderingXRK = false;
    loadMode = DataModeCancel;
    return false;
  }
  renderingXRK = true;
  setOpenCommandsEnabled(false);
  int deviceKind = isOmni;
  const bool device = OpenGL->initiliseHaptics({}, scaleProgressBar, nullptr, nullptr, hapticsTranslate, deviceKind);
  isOmni = deviceKind;
  OpenGL->resetHapticWS();
  loadStartSteps(device);
  loadMode = DataModeSavedFiles;
  return setupXRK();
}

// A file that cannot be read, or whose network would have fewer than three
// nodes, is refused before anything reaches the view: with no nodes the
// centre divides by zero and the mode search does not end.
bool Form1::loadPdbFile(const QString& path) {
  std::string file;
  MarshalString(path, file);
  FileHandle reader;
  bool read = false;
  const bool finished = runLoadStep(QStringLiteral("Reading the PDB file"), [&](ui::Progress&) { read = reader.openFile(file); });
  // The reader hands over what it made; a refused file takes it back here.
  std::unique_ptr<ElasticNetworkModel> model(reader.getElasticNetwork());
  const std::vector<Atom*> atoms = reader.getAtomList();
  // Ownership is taken before the first test, so every early return below frees the atoms and the
  // model.
  std::vector<std::unique_ptr<Atom>> ownedAtoms(atoms.begin(), atoms.end());
  if (!finished) return false;
  // The null test has to precede the node count. Two nodes are refused, three go on.
  if (!read || model == nullptr || model->backboneList.size() < kMinimumNodes) {
    const std::string why = read ? "it holds fewer than three C-alpha or phosphorus atoms for the elastic network"
                                 : "it cannot be opened or holds no ATOM or HETATM record";
    ui::showMessage("The PDB file " + file + " cannot be loaded: " + why + ".", "PDB File Error", ui::Buttons::OK,
                    ui::Icon::Warning);
    return false;
  }
  const Vector3d centre = reader.getMidPoint();
  reader.enterResDataToXRK();

  int deviceKind = isOmni;
  const bool device = OpenGL->initiliseHaptics(atoms, scaleProgressBar, nullptr, nullptr, hapticsTranslate, deviceKind);
  isOmni = deviceKind;
  OpenGL->initilizeData(reader.findMaxCoord(), reader.findMinCoord(), centre, atoms, scaleProgressBar, model.get());
  // The view holds plain pointers, so the owners of the previous load are replaced only after
  // initilizeData has handed it the new ones. Moving the vector leaves the atoms at their
  // addresses.
  loadedAtoms = std::move(ownedAtoms);
  loadedModel = std::move(model);
  OpenGL->resetHapticWS();
  loadStartSteps(device);
  return true;
}

// Opens the network page and words the hint by the device: with one, saving a session is enabled;
// without one, the viewing page is enabled at once.
void Form1::loadStartSteps(bool deviceInUse) {
  infoText->setText(QStringLiteral("Waiting for initial processing stage..."));
  OpenGL->switchElasticMode(true);
  tabControl1->setCurrentWidget(elasticNetworkTab);
  openSessionToolStripMenuItem->setEnabled(false);
  tabControl1->setEnabled(true);
  if (deviceInUse) {
    hapticsOnOff->setChecked(true);
    infoText->setText(QStringLiteral("Please pick up the haptic pointer and move into the cube..."));
    saveSessionToolStripMenuItem->setEnabled(true);
  } else {
    infoText->setText(QStringLiteral("No haptic device detected."));
    setPageEnabled(viewingTab, true);
  }
}

// The molecule stays with the view, drawn as the idle screen, until the next
// load replaces it.
void Form1::abandonLoad() {
  renderingXRK = false;
  loadMode = DataModeCancel;
  XRKcalcProgBar->setVisible(false);
  hideLoadStatus();
  setModeAndForceControlsEnabled(false);
  // These two are not among the controls that setModeAndForceControlsEnabled handles, so they are
  // switched off apart.
  for (QWidget* control : {static_cast<QWidget*>(undoSelection), static_cast<QWidget*>(resetSimulation)})
    control->setEnabled(false);
  // Unchecking a checked box emits toggled; the flag is up for the whole loop, so that a handler
  // can tell this clearing from a click.
  deselectingALL = true;
  for (QPushButton* box : modeArray) {
    box->setChecked(false);
    box->setEnabled(false);
  }
  deselectingALL = false;
  hapticsOnOff->setChecked(false);
  saveSessionToolStripMenuItem->setEnabled(false);
  setPageEnabled(viewingTab, false);
  tabControl1->setCurrentWidget(mainTab);
  showStartText();
  setOpenCommandsEnabled(true);
}

// Reached for the outcomes Ready and WithoutModes alike, since both keep the molecule; an
// abandoned load never gets here.
void Form1::endStep() {
  viewTutorialToolStripMenuItem->setEnabled(false);
  setWindowTitle(QStringLiteral("Corvane - PDB code: ") + QString::fromStdString(OpenGL->getPDB_Code()));
  introState = false;
  tutorialStep(TutorialStep::Loaded);
}

}  // namespace QZR
