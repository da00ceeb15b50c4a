// The open command through the real window, one data source per test, with
// every dialog answered as a user would: what the title, the pages, the menu
// items and the panels show afterwards.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/live_pull.h"
#include "dialog_turns.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/hdal/simulated_device.h"
#include "platform/system/paths.h"
#include "platform/ui/scripted_prompter.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// QStringLiteral accepts only a string literal, so the build must define the macro with its quotes
// included.
const QString kDataFolder = QStringLiteral(CORVANE_TEST_DATA_DIR);

QString dataFile(const char* name) { return kDataFolder + QLatin1Char('/') + QLatin1String(name); }

// Found through the program's own resource lookup, not in the test data folder, so a test that
// uses both helpers needs both folders in place.
QString tutorialFile(const char* name) {
  return QString::fromStdString(sys::resourcePath(fs::path("TutorialFiles") / name).string());
}

// A path that does not open gives an empty list and no error, so a missing data file shows up only
// later, as an output file without nodes. The line ends are stripped; callers write them back.
std::vector<std::string> linesOf(const QString& path) {
  std::ifstream in(path.toStdString());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Keeps alpha carbons only. The blank before CA matters: a calcium atom is written "CA  " in the
// same columns. The length of 54 covers the three coordinate columns, which writeElNemoFiles
// relies on when it cuts out x at column 30.
bool isNodeLine(const std::string& line) {
  return line.rfind("ATOM", 0) == 0 && line.size() >= 54 && line.substr(12, 4) == " CA ";
}

// Each test gets a fresh window without a device. Tests hand open() the full list of dialog
// answers, then read the window's widgets, the view and the recorded message boxes.
class OpenWorkflowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // ASSERT_NO_FATAL_FAILURE returns from SetUp when showing the window fails fatally, so the
    // failure is reported here and not by later steps.
    ASSERT_NO_FATAL_FAILURE(showWindow("0\n"));
  }

  // Runs the command with its dialogs answered; every step must be taken.
  void open(std::vector<DialogStep> steps) {
    // Counted before the move below, after which the vector's size can no longer be relied on.
    const int count = static_cast<int>(steps.size());
    // The answers must be in place before openFile is called, because its dialogs are answered
    // while that call is still running.
    DialogTurns turns(std::move(steps));
    window->openFile();
    // Fewer answers than steps means that the load stopped early or skipped a dialog, so the list
    // also pins the order and number of dialogs.
    EXPECT_EQ(turns.answered(), count) << "dialogs answered";
  }

  // Lets the timer rebuild the panels (every 11th tick), however slowly
  // the frames come on a busy machine.
  void tick() {
    // Waits for the text and not for a fixed time. It returns at once if the panel already starts
    // this way, and gives up after 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return panelText().startsWith(QStringLiteral("RC : ")); }, 20000))
        << panelText().toStdString();
  }

  // The state shared by every successful load without a device, whatever the data source.
  // FirstEntryTest does not use it, since there the simulated device is present.
  void expectLoaded(const QString& code) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane - PDB code: ") + code);
    EXPECT_FALSE(window->openToolStripMenuItem->isEnabled());
    EXPECT_FALSE(window->openSessionToolStripMenuItem->isEnabled());
    EXPECT_FALSE(window->viewTutorialToolStripMenuItem->isEnabled());
    EXPECT_FALSE(window->saveSessionToolStripMenuItem->isEnabled()) << "no device";
    EXPECT_FALSE(window->introState);
    EXPECT_TRUE(window->renderingXRK);
    EXPECT_EQ(window->infoText->text(), QStringLiteral("No haptic device detected."));
    EXPECT_TRUE(window->viewingTab->isEnabled()) << "Colouring, without a device";
    EXPECT_FALSE(window->elasticNetworkTab->isEnabled()) << "waits for the device's first entry";
    EXPECT_FALSE(window->XRK_InfoTab->isEnabled());
    // The network tab is brought to the front although it is still disabled.
    EXPECT_EQ(window->tabControl1->currentWidget(), window->elasticNetworkTab);
    EXPECT_TRUE(window->view().getXRK_loaded());
  }

  // Boxes 1 to `usable` are offered, the others not.
  void expectModeBoxes(const std::vector<int>& enabled) {
    // Box numbers count from 1 and modeArray from 0, so box 3 is modeArray[2].
    for (int i = 0; i < 20; ++i) {
      const bool offered = std::find(enabled.begin(), enabled.end(), i + 1) != enabled.end();
      // isEnabled() would be false for a box inside a disabled tab, and the network tab is
      // disabled until the device's first entry. WA_ForceDisabled tells whether the box itself was
      // switched off.
      EXPECT_EQ(!window->modeArray[i]->testAttribute(Qt::WA_ForceDisabled), offered) << "box " << i + 1;
    }
  }

  // Capped at the 20 boxes there are: 3 gives boxes 1 to 3, 132 gives 1 to 20, and zero or less
  // gives an empty list, meaning that no box is offered.
  static std::vector<int> firstBoxes(int n) {
    std::vector<int> boxes;
    for (int i = 1; i <= std::min(n, 20); ++i) boxes.push_back(i);
    return boxes;
  }

  // A second command does nothing once a molecule is loaded: no dialog.
  void expectNoSecondLoad() {
    // The handler closes the dialog as well as recording the failure; a modal dialog left open
    // would block the test.
    DialogTurns unexpected({[](QWidget* dialog) {
      ADD_FAILURE() << "a second load showed " << dialog->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(dialog)) d->done(QDialog::Rejected);
    }});
    window->openFile();
    // The button is tried as a second way in, besides the menu command.
    window->skipTutorial->click();
    // Gives a dialog that is opened through the event loop time to appear before the count is
    // read.
    QTest::qWait(50);
    EXPECT_EQ(unexpected.answered(), 0);
  }

  QString panelText() const { return window->realTimeForceBox2->toPlainText(); }

  // Collects the text and caption of the message boxes. The list grows through a test, so loops
  // over several cases note its size first and then look at the last entry.
  ui::ScriptedPrompter prompter;
};

TEST_F(OpenWorkflowTest, OwnAnalysisOf1crnWithTheCutoffEntered) {
  const QString folder = QString::fromStdString((home / "results").string());
  // The folder must exist beforehand: the load does not create it, as the test with an unwritable
  // folder shows.
  fs::create_directories(home / "results");
  // Started before the command, because the lines checked below are printed while the load runs.
  testconsole::capture();
  open({click("loadFromCorv"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("12")),
        choose({folder}), click("okButton"), click("okButton")});
  const std::string console = testconsole::captured();
  expectLoaded(QStringLiteral("1CRN"));
  EXPECT_NE(console.find("internal eigen calculation"), std::string::npos);
  EXPECT_NE(console.find("amount of c alpha: 46"), std::string::npos);
  EXPECT_NE(console.find("PATH: " + folder.toStdString()), std::string::npos);
  EXPECT_NE(console.find("COMPLETE SETUP"), std::string::npos);
  EXPECT_TRUE(fs::exists(home / "results" / "1CRN.hdv"));
  EXPECT_TRUE(fs::exists(home / "results" / "1CRN.ppy"));

  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "No device has been loaded.");

  // Read from the window and not fixed here; the checks below ask that the slider, the label, the
  // button text and the boxes agree on it. The total of 132 follows from the 46 nodes: 3 x 46
  // coordinates less 6 rigid-body modes.
  const int M = window->originalMaxModes;
  EXPECT_GT(M, 0);
  EXPECT_EQ(window->modeSlider->maximum(), M);
  EXPECT_EQ(window->currentModesSelectedLabel->text(), QStringLiteral("Amount of Modes Selected:  %1").arg(M));
  // A load mode of -2 goes with the wording for all modes; otherwise the button names the smaller
  // number in use.
  const QString budget = window->view().getXRK_loadMode() == -2
                             ? QStringLiteral("Select all 132 modes")
                             : QStringLiteral("Select %1 out of 132 total modes").arg(M);
  EXPECT_EQ(window->uncheckAllModes->text(), budget);
  expectModeBoxes(firstBoxes(M));
  // The casts give the list one element type, without which the braces could not be deduced.
  for (QWidget* w : {static_cast<QWidget*>(window->showXRKBBCheckBox), static_cast<QWidget*>(window->saveForces),
                     static_cast<QWidget*>(window->forceMagSlider), static_cast<QWidget*>(window->modes1_10)})
    EXPECT_FALSE(w->testAttribute(Qt::WA_ForceDisabled)) << w->objectName().toStdString();
  EXPECT_TRUE(window->XRKcalcProgBar->isHidden());

  // The panels are filled by the timer, so reading them straight after the load would be too
  // early.
  tick();
  const QString panel = panelText();
  // Only the start is compared, since the value of the scaling factor follows and is not fixed by
  // this test.
  EXPECT_TRUE(panel.startsWith(QStringLiteral("RC : 12\nContacted Residue:\nHaptic Force Applied: 0 N \n"
                                              "Scaled Force Applied: 0 kcal mol-1Å-1\nAtomic Scaling Factor (Satom ): ")))
      << panel.toStdString();
  EXPECT_EQ(window->realTimeForceBox->toPlainText(), panel);
  expectNoSecondLoad();
}

// Escape takes the place of the cutoff entry and the load still goes on to the folder dialog: a
// missing cutoff is replaced, not treated as a cancel.
TEST_F(OpenWorkflowTest, CutoffDialogClosedWithoutAValueDefaultsTo11) {
  open({click("loadFromCorv"), choose({dataFile("1CRN.pdb")}), escape(),
        choose({QString::fromStdString(home.string())}), click("okButton"), click("okButton")});
  expectLoaded(QStringLiteral("1CRN"));
  std::vector<std::string> texts;
  for (const auto& box : prompter.messages()) texts.push_back(box.text);
  // One box more than in the test with a typed cutoff; the complaint about the cutoff comes first.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Invalid or empty input for Rc, defaulting Rc to 11.0 Å.");
  EXPECT_EQ(prompter.messages()[0].caption, "Rc Entry Error");
  EXPECT_FLOAT_EQ(window->Rc, 11.0f);
  tick();
  EXPECT_TRUE(panelText().startsWith(QStringLiteral("RC : 11\n"))) << panelText().toStdString();
}

// A file that gives no network is refused before it reaches the view; the
// user can open another.
TEST_F(OpenWorkflowTest, APdbFileWithoutANetworkIsRefusedAndOpenStaysOn) {
  const fs::path twoNodes = home / "two_nodes.pdb";
  {
    // The inner block closes the stream, so the lines are on disk before the window reads the
    // file.
    std::ofstream out(twoNodes);
    int kept = 0;
    // The count rises only for node lines, because && skips kept++ for the others. Nodes 0 and 1
    // are written, and the third finds kept at 2 and is dropped, which leaves one node too few.
    for (const std::string& line : linesOf(dataFile("1CRN.pdb")))
      if (isNodeLine(line) && kept++ < 2) out << line << "\n";
  }
  const struct {
    QString file;
    const char* why;
  } cases[] = {{dataFile("no_atoms.pdb"), "cannot be opened"},
               {QString::fromStdString(twoNodes.string()), "fewer than three"}};
  // Both cases use the same window, so the second also proves that a refusal leaves the command
  // usable.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::size_t before = prompter.messages().size();
    // The list ends with the cutoff: a refused file must not bring up the results folder dialog.
    open({click("loadFromCorv"), choose({c.file}), typeCutoff(QStringLiteral("11"))});
    ASSERT_GT(prompter.messages().size(), before);
    EXPECT_NE(prompter.messages().back().text.find(c.why), std::string::npos) << prompter.messages().back().text;
    EXPECT_NE(prompter.messages().back().text.find(c.file.toStdString()), std::string::npos);
    EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
    EXPECT_TRUE(window->openSessionToolStripMenuItem->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_FALSE(window->view().getXRK_loaded());
  }
}

TEST_F(OpenWorkflowTest, ProcessedFilesOf1crn) {
  // Both files are chosen in one dialog and no cutoff is asked for, since it comes with the stored
  // data.
  open({click("browseForInternalFile"), choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}),
        click("okButton")});
  expectLoaded(QStringLiteral("1CRN"));
  EXPECT_FLOAT_EQ(window->Rc, 11.0f) << "the cutoff stored in the .hdv";
  EXPECT_EQ(window->loadMode, QZR::DataModeSavedFiles);
  expectModeBoxes(firstBoxes(window->originalMaxModes));
  tick();
  EXPECT_TRUE(panelText().startsWith(QStringLiteral("RC : 11\n"))) << panelText().toStdString();
  expectNoSecondLoad();
}

// The load ends at the message box, so no closing OK is among the steps, and the mode falls back
// to cancelled.
TEST_F(OpenWorkflowTest, ProcessedFilesWithoutTheHdvLoadNothing) {
  open({click("browseForInternalFile"), choose({tutorialFile("1CRN.ppy")})});
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "File Input Error, the HDV file is missing.");
  EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
  EXPECT_FALSE(window->renderingXRK);
  EXPECT_EQ(window->loadMode, QZR::DataModeCancel);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
}

TEST_F(OpenWorkflowTest, TheTutorialOpensItsOwnFiles) {
  {
    // The block ends this set of answers before open() installs its own.
    DialogTurns turns({click("closeTutorial")});
    window->viewTutorial->click();
    EXPECT_EQ(turns.answered(), 1);
  }
  EXPECT_TRUE(window->inTutorial);
  // Filled by the callback while the file dialog is still up, so it must outlive the open() call
  // that captures it by reference.
  QString startFolder;
  // No script was chosen: no stage comes up on the way.
  open({click("browseForInternalFile"),
        choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")},
               [&startFolder](const QFileDialog& dialog) { startFolder = dialog.directory().absolutePath(); }),
        click("okButton")});
  EXPECT_EQ(startFolder, QFileInfo(tutorialFile("1CRN.hdv")).absolutePath());
  expectLoaded(QStringLiteral("1CRN"));
}

// ElNemo's mode files for the given mode numbers over all 3N modes: the
// nodes of 1CRN, each moved along a direction of its own.
std::vector<QString> writeElNemoFiles(const fs::path& folder, const std::vector<int>& numbers) {
  // The files come back in the order of the numbers given, so files[0] belongs to the first
  // number.
  std::vector<QString> files;
  for (int number : numbers) {
    const fs::path path = folder / ("mode" + std::to_string(number) + ".pdb");
    std::ofstream out(path);
    char remark[32];
    std::snprintf(remark, sizeof remark, "REMARK MODE    %2d", number);
    out << remark << "\n";
    int i = 0;
    // A copy of each line, because its x field is overwritten below.
    for (std::string line : linesOf(dataFile("1CRN.pdb"))) {
      if (!isNodeLine(line)) continue;
      // Shifts x by 0.1, 0.2 or 0.3. For mode 7, node 0 gets (0 + 7) % 3 + 1 = 2, so 0.2; node 1
      // gets 0.3 and node 2 gets 0.1. Unequal shifts matter: the same shift for every node would
      // be a plain translation.
      const double x = std::stod(line.substr(30, 8)) + 0.1 * ((i + number) % 3 + 1);
      char field[16];
      // Exactly eight characters wide, so that y, z and the later columns keep their places.
      std::snprintf(field, sizeof field, "%8.3f", x);
      line.replace(30, 8, field);
      out << line << "\n";
      // Counts nodes and not file lines, since the skipped lines never get here.
      ++i;
    }
    files.push_back(QString::fromStdString(path.string()));
  }
  return files;
}

TEST_F(OpenWorkflowTest, ElNemoModesWithPastedEigenvalues) {
  // Numbers 7, 9 and 30 are non-rigid modes 1, 3 and 24; 24 has no box.
  const std::vector<QString> files = writeElNemoFiles(home, {7, 9, 30});
  testconsole::capture();
  // The pasted list holds 30 values, starting with the six rigid-body zeros. Mode number 7 thus
  // takes 1.5, number 9 takes 3.5 and number 30 takes the last, 24.5.
  open({click("loadFromElNemo"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11")),
        choose({files[0], files[1], files[2]}),
        pasteEigenvalues(QStringLiteral("0 0 0 0 0 0 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14.5 15.5 "
                                        "16.5 17.5 18.5 19.5 20.5 21.5 22.5 23.5 24.5")),
        click("okButton")});
  const std::string console = testconsole::captured();
  expectLoaded(QStringLiteral("1CRN"));
  EXPECT_TRUE(window->loadedELNEMO);
  EXPECT_EQ(window->view().getElNemoModes(), (std::vector<int>{1, 3, 24}));
  // Mode 24 is loaded but lies beyond the 20 boxes, so it is reported on the console and no box is
  // offered for it.
  expectModeBoxes({1, 3});
  EXPECT_NE(console.find("ElNemo mode 24 has no mode box"), std::string::npos) << console;
  EXPECT_FALSE(window->undoSelection->testAttribute(Qt::WA_ForceDisabled));
  EXPECT_FALSE(window->resetSimulation->testAttribute(Qt::WA_ForceDisabled));
  EXPECT_EQ(window->uncheckAllModes->text(),
            QStringLiteral("Select %1 out of 132 total modes").arg(window->originalMaxModes));
  expectNoSecondLoad();
}

// Sorted eigen text: eigenvalues on the first line, one eigenvector per
// further line, every number followed by a blank.
void writeSortedText(const fs::path& path, int values, int rows, int threeN) {
  // Values and rows are counted separately so that a file can hold more of one than of the other.
  std::ofstream out(path);
  for (int i = 0; i < values; ++i) out << 1.0 + i << ' ';
  out << '\n';
  for (int r = 0; r < rows; ++r) {
    // Row r has 0.1 at every (r + 2)th coordinate: row 0 at 0, 2, 4 and row 1 at 0, 3, 6, so no
    // two rows are alike.
    for (int j = 0; j < threeN; ++j) out << (j % (r + 2) == 0 ? 0.1 : 0.0) << ' ';
    out << '\n';
  }
}

TEST_F(OpenWorkflowTest, SortedTextTakesNoMoreModesThanItHoldsRowsAndValues) {
  // The smaller count wins whichever it is: 5 values with 3 rows give 3 modes, 2 values with 4
  // rows give 2.
  const struct {
    int values, rows, expected;
  } cases[] = {{5, 3, 3}, {2, 4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values);
    // A window loads only one molecule, so each case needs a new one. The test framework's own
    // TearDown then closes the last.
    TearDown();
    SetUp();
    // Built after SetUp, which replaces the home folder.
    const fs::path text = home / "modes.txt";
    writeSortedText(text, c.values, c.rows, 3 * 46);
    open({click("loadFromStandardData"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11")),
          choose({QString::fromStdString(text.string())}), click("okButton")});
    expectLoaded(QStringLiteral("1CRN"));
    EXPECT_EQ(window->originalMaxModes, c.expected);
    EXPECT_EQ(window->view().getMaxModes(), c.expected);
    EXPECT_EQ(window->modeSlider->maximum(), c.expected);
    EXPECT_EQ(window->currentModesSelectedLabel->text(),
              QStringLiteral("Amount of Modes Selected:  %1").arg(c.expected));
    expectModeBoxes(firstBoxes(c.expected));
    EXPECT_TRUE(window->showXRKBBCheckBox->testAttribute(Qt::WA_ForceDisabled)) << "stays off on this path";
    EXPECT_TRUE(window->saveForces->testAttribute(Qt::WA_ForceDisabled));
  }
}

TEST_F(OpenWorkflowTest, CancelledDataSourceAndPdbDialogsLoadNothing) {
  open({click("cancel")});
  EXPECT_EQ(window->loadMode, QZR::DataModeCancel);
  EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
  // The source was already chosen when the file dialog is cancelled, so the load mode keeps that
  // choice, unlike the cancel above.
  open({click("loadFromCorv"), escape()});
  EXPECT_EQ(window->loadMode, QZR::DataModePdbAnalysis);
  EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
}



const QString kElNemoEigenvalues = QStringLiteral(
    "0 0 0 0 0 0 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14.5 15.5 16.5 17.5 18.5 19.5 20.5 21.5 "
    "22.5 23.5 24.5");

// The displacement a live force on `node` gives, computed by the simulation
// step from the selection the window left in the model, against the sum over
// `modes` (0-based) of the mode rows the model holds. The model's threads are
// stopped first, so the step runs here alone.
void expectPullMovesAlong(QZR::Form1& window, const std::vector<int>& modes) {
  OpenGLForm::COpenGL& view = window.view();
  // Nothing restarts the threads here, so tests call this helper last.
  view.stopSchedular();
  view.terminateSimThread();
  ElasticNetworkModel& model = *view.my_XRK_Model;
  const int node = 10;
  // The expected sum below uses the force that pullOnce returns, not the vector passed in.
  const std::array<double, 3> G = testpull::pullOnce(model, node, Vector3d(0.2f, -0.1f, 0.3f));
  const int n = model.threeN;
  std::vector<double> expected(static_cast<std::size_t>(n), 0.0);
  for (int k : modes) {
    // Mode k's row starts at k * threeN, and node 10 has its x, y and z at 30, 31 and 32 within
    // it.
    const double* row = model.modeVectors.get() + static_cast<std::size_t>(k) * n;
    // The force's share along the mode at the pulled node, times the mode's compliance, gives how
    // far the mode is excited; the whole row is then scaled by it.
    const double c = (row[3 * node] * G[0] + row[3 * node + 1] * G[1] + row[3 * node + 2] * G[2]) * model.modeCompliance[k];
    for (int j = 0; j < n; ++j) expected[static_cast<std::size_t>(j)] += row[j] * c;
  }
  double largest = 0.0;
  for (double e : expected) largest = std::max(largest, std::fabs(e));
  // Without this, an all-zero displacement would match an all-zero expectation and prove nothing.
  // The value also sets the scale of the tolerance.
  ASSERT_GT(largest, 0.0);
  for (int j = 0; j < n; ++j)
    ASSERT_NEAR(model.forceDisplacement[j], expected[static_cast<std::size_t>(j)], 1e-9 * largest) << "coordinate " << j;
}

// Numbers 7, 9 and 30 are non-rigid modes 1, 3 and 24 (rows 0, 2 and 23).
TEST_F(OpenWorkflowTest, AnElNemoLoadPullsWithEveryLoadedModeUntilBoxesAreTicked) {
  const std::vector<QString> files = writeElNemoFiles(home, {7, 9, 30});
  open({click("loadFromElNemo"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11")),
        choose({files[0], files[1], files[2]}), pasteEigenvalues(kElNemoEigenvalues), click("okButton")});
  expectLoaded(QStringLiteral("1CRN"));
  EXPECT_EQ(window->simMode, 2) << "Select Maximum Modes, as the panel shows";
  for (QPushButton* box : window->modeArray) EXPECT_FALSE(box->isChecked());
  // Row 23 takes part although its mode has no box: with nothing ticked, the loaded modes decide.
  expectPullMovesAlong(*window, {0, 2, 23});
}

// Adds the simulated device. It is reset and selected before the window is shown, and reset again
// only after the window is gone.
class FirstEntryTest : public OpenWorkflowTest {
 protected:
  void SetUp() override {
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::Backend::Simulated);
    OpenWorkflowTest::SetUp();
  }
  void TearDown() override {
    OpenWorkflowTest::TearDown();
    hdal::sim::reset();
  }
};

// The device's first entry ticks the boxes of the loaded modes and sends
// their list once; a pull then moves along those modes alone.
TEST_F(FirstEntryTest, TicksTheElNemoBoxesAndSendsTheirList) {
  const std::vector<QString> files = writeElNemoFiles(home, {7, 9, 30});
  testconsole::capture();
  open({click("loadFromElNemo"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11")),
        choose({files[0], files[1], files[2]}), pasteEigenvalues(kElNemoEigenvalues), click("okButton")});
  // The application's origin, in the middle of the starting box: the
  // device's centre stands 15 units in front of it.
  hdal::sim::setToolPosition(0.0, 0.0, -0.015);
  // The entry is noticed while events are processed, so the wait must run the event loop; the
  // checks after it make sense only once it has happened.
  ASSERT_TRUE(QTest::qWaitFor([this] { return window->firstEntry; }, 20000));
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("First Entry Trigger"), std::string::npos);
  // Two and not three: mode 24 has no box to tick, so it is not in the list.
  EXPECT_NE(console.find("amount in XRK: 2"), std::string::npos) << console;
  for (int box = 0; box < 20; ++box)
    EXPECT_EQ(window->modeArray[box]->isChecked(), box == 0 || box == 2) << "box " << box + 1;
  EXPECT_EQ(window->simMode, 0);
  const ElasticNetworkModel& model = *window->view().my_XRK_Model;
  EXPECT_EQ(model.getModeSelectState(), SimModeSelected);
  ASSERT_EQ(model.getAmountSelected(), 2);
  // The model's list holds rows counted from 0, so boxes 1 and 3 arrive as 0 and 2.
  EXPECT_EQ(model.modeArray[0], 0);
  EXPECT_EQ(model.modeArray[1], 2);
  // Row 23, which still took part before the first entry, no longer does.
  expectPullMovesAlong(*window, {0, 2});
}

// A load that cannot give a moving network stops at its message box; the
// window is left as before it, and another load works.
TEST_F(OpenWorkflowTest, ImportsThatGiveNoMovingNetworkStopWithAMessage) {
  const std::vector<QString> files = writeElNemoFiles(home, {7});
  const QString missing = QString::fromStdString((home / "missing.pdb").string());
  const QString noText = QString::fromStdString((home / "missing.txt").string());
  const struct {
    const char* name;
    DialogStep source;
    std::vector<DialogStep> importSteps;
    const char* message;
  } cases[] = {
      {"no mode file gives a mode", click("loadFromElNemo"), {choose({missing})}, "none of the chosen ElNemo files"},
      {"no eigenvalue entered", click("loadFromElNemo"), {choose({files[0]}), escape()}, "No eigenvalue was entered"},
      {"the rigid-body values only", click("loadFromElNemo"),
       {choose({files[0]}), pasteEigenvalues(QStringLiteral("1 1 1 1 1 1"))}, "No eigenvalue was entered"},
      {"an eigen text file that does not open", click("loadFromStandardData"), {choose({noText})},
       "cannot be opened"},
  };
  // The cases share one window, so each also shows that the failure before it left nothing behind
  // that blocks a load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first three answers are common to the cases; what differs is the import that follows the
    // cutoff.
    std::vector<DialogStep> steps{c.source, choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11"))};
    steps.insert(steps.end(), c.importSteps.begin(), c.importSteps.end());
    const std::size_t before = prompter.messages().size();
    open(steps);
    ASSERT_GT(prompter.messages().size(), before);
    EXPECT_NE(prompter.messages().back().text.find(c.message), std::string::npos) << prompter.messages().back().text;
    EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
    EXPECT_TRUE(window->openSessionToolStripMenuItem->isEnabled());
    EXPECT_TRUE(window->viewTutorialToolStripMenuItem->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_FALSE(window->renderingXRK);
    EXPECT_EQ(window->loadMode, QZR::DataModeCancel);
    EXPECT_FALSE(window->view().my_XRK_Model->simulationEnabled);
    EXPECT_TRUE(window->saveForces->testAttribute(Qt::WA_ForceDisabled));
    for (QPushButton* box : window->modeArray) EXPECT_TRUE(box->testAttribute(Qt::WA_ForceDisabled));
    // A negative mode count must not reach the button's text.
    EXPECT_FALSE(window->uncheckAllModes->text().contains(QStringLiteral("-1")));
  }
  // A load that succeeds in the same window, after all the failures.
  open({click("browseForInternalFile"), choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}),
        click("okButton")});
  expectLoaded(QStringLiteral("1CRN"));
}

// The analysis in memory is sound when its files cannot be written: the
// user is told, and the run goes on with it.
TEST_F(OpenWorkflowTest, ProcessedFilesThatCannotBeWrittenLeaveTheAnalysisInUse) {
  // Two missing levels; the check near the end confirms that the load did not create them.
  const fs::path nowhere = home / "no_such_folder" / "deeper";
  open({click("loadFromCorv"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11")),
        choose({QString::fromStdString(nowhere.string())}), click("okButton"), click("okButton")});
  bool told = false;
  // Searches all the boxes, so the test does not depend on where in the sequence the message
  // comes.
  for (const auto& box : prompter.messages()) told = told || box.text.find("could not be written") != std::string::npos;
  EXPECT_TRUE(told);
  expectLoaded(QStringLiteral("1CRN"));
  EXPECT_GT(window->originalMaxModes, 0);
  EXPECT_TRUE(window->view().my_XRK_Model->simulationEnabled) << "the scheduler runs";
  EXPECT_FALSE(fs::exists(nowhere));
  // Ticking box 1 replaces the use of all loaded modes by row 0 alone, which the pull then
  // confirms.
  window->modeArray[0]->setChecked(true);
  expectPullMovesAlong(*window, {0});
}

// An NMR entry has no B-factors: the calibration of sorted text measures the
// network's own fluctuation, which only the vectors give. With every mode of
// the own analysis in the text, S is the own analysis's S.
TEST_F(OpenWorkflowTest, SortedTextOfAnNmrEntryCalibratesAsTheOwnAnalysis) {
  open({click("loadFromCorv"), choose({dataFile("2K39_truncated.pdb")}), typeCutoff(QStringLiteral("11")),
        choose({QString::fromStdString(home.string())}), click("okButton"), click("okButton")});
  // Refers into the first window's model, so everything needed later is copied or written out
  // before TearDown.
  const ElasticNetworkModel& own = *window->view().my_XRK_Model;
  ASSERT_TRUE(own.nmrExperiment);
  const double ownS = window->view().getS();
  ASSERT_GT(ownS, 0.0);
  // With only part of the modes in the text, the measured fluctuation would be smaller and S could
  // not be expected to agree.
  ASSERT_EQ(own.totalMaxModes, own.modeCount) << "the own analysis keeps every mode";
  // Outside the home folder, which the next window's set-up replaces.
  const fs::path text = fs::temp_directory_path() / ("corvane_2k39_modes_" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(text);
    // Seventeen significant digits bring a double back unchanged, so the text itself adds no
    // rounding.
    out.precision(17);
    // The first non-rigid eigenvalue is at index 7, while the vectors start at row 0, hence the
    // offset on this line only.
    for (int k = 0; k < own.modeCount; ++k) out << own.eigenvalues[k + 7] << ' ';
    out << '\n';
    for (int k = 0; k < own.modeCount; ++k) {
      for (int j = 0; j < own.threeN; ++j) out << own.modeVectors[static_cast<std::size_t>(k) * own.threeN + j] << ' ';
      out << '\n';
    }
  }
  // Copied now, because the model it comes from goes with the window.
  const int modes = own.modeCount;
  TearDown();
  SetUp();
  open({click("loadFromStandardData"), choose({dataFile("2K39_truncated.pdb")}), typeCutoff(QStringLiteral("11")),
        choose({QString::fromStdString(text.string())}), click("okButton")});
  expectLoaded(QStringLiteral("2K39"));
  ASSERT_EQ(window->originalMaxModes, modes) << "every mode of the text in use";
  EXPECT_NEAR(window->view().getS(), ownS, 1e-6 * ownS);
  fs::remove(text);
}

// Cancel, pressed as soon as a step of the load shows it, stops the load
// before any file is written; the window is ready for another load.
TEST_F(OpenWorkflowTest, CancelStopsTheLoadAndLeavesOpenEnabled) {
  // The test itself is held inside openFile during the load, so the press has to come from a timer
  // that fires when the load lets events through.
  QTimer presser;
  presser.setInterval(1);
  QObject::connect(&presser, &QTimer::timeout, [this] {
    auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cancelLoad"));
    // The button may not exist yet, or be hidden or disabled between steps; the press waits for a
    // tick at which it can be used.
    if (cancel != nullptr && cancel->isVisible() && cancel->isEnabled()) cancel->click();
  });
  presser.start();
  testconsole::capture();
  // No folder step follows the cutoff, as the load is stopped before it asks where to write.
  open({click("loadFromCorv"), choose({dataFile("1CRN.pdb")}), typeCutoff(QStringLiteral("11"))});
  // Stopped before the second load below, which it would otherwise cancel too.
  presser.stop();
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("load cancelled after: "), std::string::npos) << console;
  EXPECT_EQ(console.find("COMPLETE SETUP"), std::string::npos);
  EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
  EXPECT_TRUE(window->openSessionToolStripMenuItem->isEnabled());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
  EXPECT_FALSE(window->renderingXRK);
  EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("cancelLoad"))->isVisible());
  for (const auto& entry : fs::directory_iterator(home))
    EXPECT_NE(entry.path().extension(), ".hdv") << entry.path();
  open({click("browseForInternalFile"), choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}),
        click("okButton")});
  expectLoaded(QStringLiteral("1CRN"));
}

}  // namespace
}  // namespace windowtest
