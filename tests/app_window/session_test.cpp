// Session files and the C-alpha export through the real window with the
// simulated Falcon: a saved session comes back whole in a fresh window, a
// damaged one changes nothing, and a save that fails keeps what stood there.
#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/session_file.h"
#include "dialog_turns.h"
#include "molecule/sim_state.h"
#include "network/files/binary_io.h"
#include "platform/hdal/simulated_device.h"
#include "platform/system/paths.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "tests/support/kept_force_record.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// The pair is read from the program's resource folder, not from the test's home, so the tests must
// not write to it.
QString tutorialFile(const char* name) {
  return QString::fromStdString(sys::resourcePath(fs::path("TutorialFiles") / name).string());
}

QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

// Read in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The stream is a temporary: it is flushed and closed when the statement ends, so a window may
// open the file as soon as this returns.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A molecule turned about z by 30 degrees and moved: no value of the block
// is the one a fresh load has.
QZR::HapticTransform movedTransform() {
  // 0.5235988 is pi/6, so c is about 0.866 and s about 0.5.
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
  QZR::HapticTransform t;
  // The same turn goes into both 3x3 blocks and into the upper left of the 4x4 one, so the three
  // describe one orientation.
  const float rotation[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
  std::copy_n(rotation, 9, t.lastRot);
  std::copy_n(rotation, 9, t.thisRot);
  const float transform[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy_n(transform, 16, t.transform);
  t.translation[0] = 12.5f;
  t.translation[1] = -7.25f;
  t.translation[2] = -310.0f;
  return t;
}

// A kept force that lists the modes.
AppliedForceRecord keptForce(int node, std::vector<int> modes) {
  // Puts the selection kind and the number of modes before the list: {0, 2} becomes
  // {SimModeSelected, 2, 0, 2}. The size is taken before the insertion, so it counts modes alone.
  // Modes are numbered from 0 here, while messages to the user number them from 1.
  modes.insert(modes.begin(), {SimModeSelected, static_cast<int>(modes.size())});
  return testsupport::keptForceRecord(node, modes);
}

// A session as the window would write it, from the library the window uses.
std::string sessionBytes(const fs::path& folder, const QZR::SessionControls& controls,
                         const std::vector<AppliedForceRecord>& forces) {
  // A scratch file, read back and removed below, so the folder is left without it and each test
  // can write the bytes under a name of its own.
  const fs::path path = folder / "made.qsf";
  const QZR::HapticTransform transform = movedTransform();
  const std::string problem = QZR::saveSessionFile(
      path, controls,
      [&](std::ostream& out) { out.write(reinterpret_cast<const char*>(&transform), sizeof transform); },
      [&](std::ostream& out) {
        // The force block is a 32-bit count followed by that many records, the same shape that
        // keptForces() reads back from the view.
        network::binary::writeInt32(out, static_cast<std::int32_t>(forces.size()));
        for (const AppliedForceRecord& force : forces) network::writeAppliedForceRecord(out, force);
      });
  // An expectation, since a fatal assertion cannot be used in a function that returns a value.
  EXPECT_EQ(problem, "");
  std::string bytes = bytesOf(path);
  fs::remove(path);
  return bytes;
}

// Writes beyond `bytes` fail in this process, as on a full disk; SIGXFSZ
// is ignored meanwhile so the write reports the failure instead.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, as a write past the limit would otherwise end
  // the test process. Only the soft limit is lowered; the hard one stays, so the destructor may
  // raise the soft one again without privileges. The limit holds for every file the process
  // writes, so keep the object's life short.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order: the limit is lifted while the signal is still ignored, so no write
  // between the two calls can raise it with the old handler in place.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  sighandler_t previous_ = SIG_DFL;
};

// Gives each test a shown window on a freshly reset simulated device, and helpers that work its
// menu commands through their dialogs. The prompter belongs to the fixture and not to the window,
// so its list of messages grows across freshWindow().
class SessionTest : public WindowTest {
 protected:
  // The configuration is written before the window is made; freshWindow() leaves it alone, so
  // later windows in the same test find the same one.
  void SetUp() override {
    WindowTest::SetUp();
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::Backend::Simulated);
    writeConfig("0\n");
    freshWindow();
  }
  void TearDown() override {
    WindowTest::TearDown();
    hdal::sim::reset();
  }

  // Stands for closing the program and starting it again. The old window goes first, so that it is
  // no longer there when the simulator is reset under it, and the backend is chosen again after
  // the reset, before the new window is made.
  void freshWindow() {
    window.reset();
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::Backend::Simulated);
    makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Runs a menu command with its dialogs answered; every step must be taken.
  void run(QAction* command, std::vector<DialogStep> steps) {
    // Counted before the steps are moved into the turns, which leaves the vector without them.
    const int count = static_cast<int>(steps.size());
    // The answers must be in place before the command is triggered, because its dialogs are worked
    // through before trigger() returns.
    DialogTurns turns(std::move(steps));
    command->trigger();
    // Fails when an expected dialog never came up, for instance when a command gave up early. This
    // is an expectation, so the test goes on and shows what state the window was left in.
    EXPECT_EQ(turns.answered(), count) << "dialogs answered for " << command->objectName().toStdString();
  }

  void loadTutorialPair() {
    // Three turns: the button that browses for files, the file dialog taking both files at once,
    // and the OK that follows.
    run(window->openToolStripMenuItem, {click("browseForInternalFile"), pair(), click("okButton")});
    ASSERT_TRUE(window->view().getXRK_loaded());
  }
  static DialogStep pair() { return choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}); }

  void openSession(const fs::path& session) {
    // The session file is asked for first and the data files after it, so opening a session takes
    // one more file dialog than a plain load of the pair.
    run(window->openSessionToolStripMenuItem, {choose({text(session)}), pair(), click("okButton")});
  }
  void saveSession(const fs::path& path) { run(window->saveSessionToolStripMenuItem, {choose({text(path)})}); }
  void saveAs(const fs::path& path) { run(window->saveAsToolStripMenuItem, {choose({text(path)})}); }

  // The frames the device and the simulation thread run meanwhile.
  void letFramesRun() { QTest::qWait(200); }

  // Asks the view to write its force block into memory and parses that, so a test sees what a save
  // would record and not what the text box shows.
  std::vector<AppliedForceRecord> keptForces() {
    std::stringstream block;
    EXPECT_TRUE(window->view().printXRK_DATA_(block));
    std::int32_t count = 0;
    network::binary::readInt32(block, count);
    // A negative count is taken as zero; cast directly to an unsigned size it would ask for an
    // enormous vector.
    std::vector<AppliedForceRecord> forces(static_cast<std::size_t>(std::max(count, 0)));
    for (AppliedForceRecord& force : forces) network::readAppliedForceRecord(block, force);
    return forces;
  }

  ui::ScriptedPrompter prompter;
};

// Saves a changed state, opens it in a new window and saves again. Equal bytes at the end cover
// every value the file holds; the checks between them cover what the user sees.
TEST_F(SessionTest, ASavedSessionComesBackWholeInAFreshWindow) {
  loadTutorialPair();
  ASSERT_TRUE(window->saveSessionToolStripMenuItem->isEnabled()) << "a load that found the device";
  OpenGLForm::COpenGL& view = window->view();
  window->modeArray[0]->setChecked(true);
  window->modeArray[2]->setChecked(true);
  window->forceMagSlider->setValue(25);
  // The handler is called by hand after the value is set, so that the force follows the slider as
  // it does when a user drags it: 25 becomes 2.5.
  window->forceMagSlider_Scroll();
  window->saveForces->setChecked(true);
  const AppliedForceRecord force = keptForce(5, {0, 2});
  // Applied straight to the view, without a pull on the device, so the node, force and modes are
  // known exactly.
  ASSERT_TRUE(view.applyForceToXRK(force.index, force.force, force.forceMagnitude, force.eqForce, force.stateArray));
  const QZR::HapticTransform moved = movedTransform();
  view.insertHapticTransformationData(moved.transform, moved.lastRot, moved.thisRot, moved.translation);
  // Frames run between setting the transform and saving it, so the test also fails if the device
  // or the simulation overwrites it.
  letFramesRun();

  const fs::path first = home / "first.qsf";
  saveSession(first);
  const std::string saved = bytesOf(first);
  // One record beyond the fixed frame: exactly one force was written, and the offset used below
  // lies inside the file.
  ASSERT_EQ(saved.size(), QZR::kSessionFrameBytes + sizeof(AppliedForceRecord));
  float translation[3];
  // The transform block starts at byte 12. Two 3x3 matrices of floats (36 bytes each) and a 4x4
  // one (64 bytes) come before the translation: 12 + 36 + 36 + 64 = 148.
  std::memcpy(translation, saved.data() + 148, sizeof translation);
  EXPECT_EQ(translation[0], 12.5f) << "the moved molecule is what is saved";
  ASSERT_TRUE(view.writeCAlphaFile((home / "first.pdb").string()));

  freshWindow();
  // Capturing starts once the new window stands, so the text searched below comes from opening the
  // session and not from start-up.
  testconsole::capture();
  openSession(first);
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("finished reading session file"), std::string::npos) << console;
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane - PDB code: 1CRN"));
  EXPECT_FALSE(window->openToolStripMenuItem->isEnabled());
  EXPECT_FALSE(window->openSessionToolStripMenuItem->isEnabled());
  EXPECT_TRUE(window->saveSessionToolStripMenuItem->isEnabled());
  EXPECT_FALSE(window->introState);
  EXPECT_TRUE(window->saveForces->isChecked());
  // The page itself waits for the device's first entry: the controls' own
  // settings are what the restore leaves.
  EXPECT_FALSE(window->undoSelection->testAttribute(Qt::WA_ForceDisabled));
  // isEnabled() would be false for any control on a disabled page. This attribute is set just when
  // the control itself was disabled, so it can be read while the page still waits.
  EXPECT_FALSE(window->resetSimulation->testAttribute(Qt::WA_ForceDisabled));
  EXPECT_TRUE(window->modes1_10->testAttribute(Qt::WA_ForceDisabled)) << "kept forces freeze the selection";
  EXPECT_EQ(window->forceMagSlider->value(), 25);
  EXPECT_FLOAT_EQ(window->eqForce, 2.5f);
  EXPECT_EQ(window->dispCurrentForceLbl->text(), QStringLiteral("Haptic Scaling Factor (S         ):  2.5"));
  for (int box = 0; box < 20; ++box)
    EXPECT_EQ(window->modeArray[box]->isChecked(), box == 0 || box == 2) << "box " << box + 1;
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front().text;

  letFramesRun();
  const fs::path second = home / "second.qsf";
  saveSession(second);
  // The second file is written from the new window's live state, after frames have run there, so a
  // value that was read but not kept, or was changed by a frame, shows up as a difference.
  EXPECT_EQ(bytesOf(second), saved) << "transform, controls and forces all came back";
  ASSERT_TRUE(window->view().writeCAlphaFile((home / "second.pdb").string()));
  EXPECT_EQ(bytesOf(home / "second.pdb"), bytesOf(home / "first.pdb")) << "the same displacement";
}

// Restored forces come off with "Undo Last Force Application", last first,
// exactly as live pulls do.
TEST_F(SessionTest, RestoredForcesAreUndoneOneByOne) {
  QZR::SessionControls controls;
  controls.forceSlider = 10;
  controls.saveForces = true;
  const fs::path session = home / "two forces.qsf";
  // The order in the file is the order of application: node 3 first, node 20 last. The undo below
  // must therefore leave node 3.
  writeBytes(session, sessionBytes(home, controls, {keptForce(3, {0, 1}), keptForce(20, {2})}));
  openSession(session);
  ASSERT_EQ(keptForces().size(), 2u);
  // As the device's first entry leaves the page.
  window->setPageEnabled(window->elasticNetworkTab, true);
  // click() does nothing on a disabled button, so without this check the counts below would fail
  // for an unclear reason.
  ASSERT_TRUE(window->undoSelection->isEnabled());
  window->undoSelection->click();
  std::vector<AppliedForceRecord> kept = keptForces();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].index, 3);
  window->undoSelection->click();
  EXPECT_TRUE(keptForces().empty());
  EXPECT_TRUE(window->appliedForcesTextBox->toPlainText().isEmpty());
}

// A session whose forces stand on nodes, or use modes, the chosen pair's
// network lacks was made for another molecule: the user is warned before
// anything is restored and decides.
TEST_F(SessionTest, ASessionOfAnotherMoleculeIsToldBeforeItIsRestored) {
  QZR::SessionControls controls;
  controls.forceSlider = 30;
  const fs::path session = home / "other molecule.qsf";
  // The first force fits and the second does not, so a declined restore (none kept) can be told
  // from an accepted one (one kept).
  writeBytes(session, sessionBytes(home, controls, {keptForce(3, {0, 1}), keptForce(57, {0})}));
  // The answer is queued before the session is opened, as the question comes up while the command
  // is still running.
  prompter.answerMessages({ui::Result::No});
  openSession(session);
  ASSERT_EQ(prompter.messages().size(), 1u);
  const ui::MessageBox warning = prompter.messages()[0];
  EXPECT_EQ(warning.buttons, ui::Buttons::YesNo);
  EXPECT_NE(warning.text.find(session.string()), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find("1CRN"), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find("kept force 2 of 2 is on node 57, but the network has 46 nodes"), std::string::npos)
      << warning.text;
  EXPECT_TRUE(keptForces().empty()) << "declined: nothing restored";
  // 10 is the slider's value in a fresh window; the session's 30 must not have got through, as
  // controls are restored together with the forces or not at all.
  EXPECT_EQ(window->forceMagSlider->value(), 10);
  EXPECT_TRUE(window->view().getXRK_loaded()) << "the pair stays loaded";
  EXPECT_FALSE(window->introState);

  freshWindow();
  prompter.answerMessages({ui::Result::Yes});
  openSession(session);
  // Two in all, counting the one from the declined round: the prompter outlives the windows.
  ASSERT_EQ(prompter.messages().size(), 2u);
  const std::vector<AppliedForceRecord> kept = keptForces();
  ASSERT_EQ(kept.size(), 1u) << "what fits is restored";
  EXPECT_EQ(kept[0].index, 3);
  EXPECT_EQ(window->forceMagSlider->value(), 30);

  // A session that fits is restored without a question.
  freshWindow();
  writeBytes(session, sessionBytes(home, controls, {keptForce(3, {0, 1})}));
  openSession(session);
  // Still two, so this third opening asked nothing.
  EXPECT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(keptForces().size(), 1u);
}

// Once the network is set up, a force that lists a mode the network lacks
// or stands on no node is left out, and a box of no mode is not ticked.
TEST_F(SessionTest, ForcesAndBoxesTheLoadedNetworkLacksAreSkipped) {
  QZR::SessionControls controls;
  controls.forceSlider = 10;
  controls.modeBoxes.fill(true);
  const fs::path session = home / "wide.qsf";
  // Two different misfits around one good force. Mode 500 is reported as 501, and node 46 is the
  // first index past the end, since 46 nodes are numbered 0 to 45.
  writeBytes(session, sessionBytes(home, controls, {keptForce(3, {0, 1}), keptForce(7, {0, 500}), keptForce(46, {0})}));

  testconsole::capture();
  openSession(session);
  const std::string console = testconsole::captured();
  ASSERT_EQ(prompter.messages().size(), 1u) << "the warning, answered Yes";
  EXPECT_NE(prompter.messages()[0].text.find("kept force 2 of 3 lists mode 501"), std::string::npos)
      << prompter.messages()[0].text;
  EXPECT_NE(console.find("saved force on node 7 not restored: it lists mode 501"), std::string::npos) << console;
  EXPECT_NE(console.find("saved force on node 46 not restored"), std::string::npos) << console;
  const std::vector<AppliedForceRecord> kept = keptForces();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].index, 3);
  // Entry 1 of the state array is the number of listed modes, so both of the force's modes were
  // kept.
  EXPECT_EQ(kept[0].stateArray[1], 2);
  for (int box = 0; box < 20; ++box)
    EXPECT_EQ(window->modeArray[box]->isChecked(), window->modeBoxUsable(box)) << "box " << box + 1;
}

// The own analysis of the first eight C-alpha atoms of 1CRN: a network of
// 18 modes, whose boxes 19 and 20 stand for none.
TEST_F(SessionTest, BoxesBeyondASmallNetworksModesStayUnticked) {
  // Builds a small input from the full structure: its header and the first eight C-alpha lines.
  // Eight nodes have 24 coordinates, and without the 6 rigid-body motions 18 modes are left.
  const fs::path pdb = home / "eight.pdb";
  {
    std::ifstream in(CORVANE_TEST_DATA_DIR "/1CRN.pdb");
    std::ofstream out(pdb);
    int nodes = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("HEADER", 0) == 0) out << line << "\n";
      // The counter stands last in the condition, so it advances on C-alpha lines alone. The
      // blanks in " CA " matter: the name field is four columns wide, and calcium is written "CA
      // ".
      if (line.rfind("ATOM", 0) == 0 && line.substr(12, 4) == " CA " && nodes++ < 8) out << line << "\n";
    }
  }
  // The build's own tool for the tutorial's pair: the same analysis, made
  // before the window sees the files.
  const fs::path results = home / "results";
  // The quotes keep a path with blanks in one piece when the shell splits the command.
  const std::string made = (sys::executableFolder() / "make_tutorial_files").string() + " '" + pdb.string() +
                           "' '" + results.string() + "' > /dev/null";
  std::system(made.c_str());
  QStringList pairFiles;
  for (const auto& entry : fs::directory_iterator(results)) pairFiles << text(entry.path());
  // The exit status is not looked at; finding exactly two files is what shows that the tool
  // produced a pair.
  ASSERT_EQ(pairFiles.size(), 2);

  QZR::SessionControls controls;
  controls.forceSlider = 10;
  controls.modeBoxes.fill(true);
  const fs::path session = home / "all boxes.qsf";
  writeBytes(session, sessionBytes(home, controls, {}));
  testconsole::capture();
  run(window->openSessionToolStripMenuItem, {choose({text(session)}), choose(pairFiles), click("okButton")});
  const std::string console = testconsole::captured();
  const int M = window->view().getMaxModes();
  ASSERT_GT(M, 0);
  // With the check above, this makes sure the loop meets both kinds of box, some with a mode and
  // some without.
  ASSERT_LT(M, 20);
  for (int box = 0; box < 20; ++box) EXPECT_EQ(window->modeArray[box]->isChecked(), box < M) << "box " << box + 1;
  EXPECT_NE(console.find("session mode box 20 stands for no mode of this network; it is not ticked"),
            std::string::npos)
      << console;
}

using Damage = std::function<void(std::string&)>;

template <typename T>
Damage put(std::size_t offset, T value) {
  // Offset and value are captured by copy, as the damage is applied long after put() has returned.
  // The type decides how many bytes are overwritten, and offset plus that size must lie inside the
  // session, since nothing here checks it.
  return [=](std::string& bytes) { std::memcpy(bytes.data() + offset, &value, sizeof value); };
}

// The count of kept forces is the 32-bit number at byte 240, so the first record starts at 244.
// Within the record, the cases below reach the force at +4, the selection kind at +24 and the
// number of listed modes at +28.
constexpr std::size_t kFirstForce = 244;

// Each refused with a box that names the file, before any dialog for the
// data files, and the window is as it was: a good session opens after all.
TEST_F(SessionTest, ADamagedSessionChangesNothing) {
  QZR::SessionControls controls;
  controls.forceSlider = 40;
  controls.saveForces = true;
  // Holds one kept force, so the cases that damage a record have bytes to overwrite. Its slider
  // and "save forces" values differ from a fresh window's, so a partial restore would be noticed.
  const std::string good = sessionBytes(home, controls, {keptForce(3, {0, 1})});
  const fs::path folderSession = home / "folder.qsf";
  fs::create_directories(folderSession);
  const struct {
    const char* name;
    Damage damage;
    const char* problem;
  } cases[] = {
      {"one byte short", [](std::string& b) { b.pop_back(); }, "bytes long"},
      {"one byte more", [](std::string& b) { b.push_back('\0'); }, "bytes long"},
      {"version 2", put<std::int32_t>(0, 2), "format version is 2"},
      {"slider 201", put<std::int32_t>(8, 201), "force slider value is 201"},
      {"slider -1", put<std::int32_t>(8, -1), "force slider value is -1"},
      {"NaN rotation", put(12, std::numeric_limits<float>::quiet_NaN()), "not a finite number"},
      {"NaN force", put(kFirstForce + 4, std::numeric_limits<float>::quiet_NaN()), "not a finite number"},
      {"selection kind 3", put<std::int32_t>(kFirstForce + 24, 3), "selection kind 3"},
      {"21 listed modes", put<std::int32_t>(kFirstForce + 28, 21), "lists 21 modes"},
      {"count beyond the file", put<std::int32_t>(240, 1000000), "1000000 kept forces"},
  };
  // Run for each bad path on the same window, so a trace left by one refusal also fails the cases
  // after it. The single step proves that the session's own file dialog was answered; the checks
  // then compare the window with its fresh state.
  const auto refused = [&](const fs::path& path, const char* problem) {
    const std::size_t before = prompter.messages().size();
    run(window->openSessionToolStripMenuItem, {choose({text(path)})});
    ASSERT_EQ(prompter.messages().size(), before + 1);
    const ui::MessageBox box = prompter.messages().back();
    EXPECT_EQ(box.caption, "Session File Error");
    EXPECT_NE(box.text.find(path.string()), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(problem), std::string::npos) << box.text;
    EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
    EXPECT_TRUE(window->openSessionToolStripMenuItem->isEnabled());
    EXPECT_FALSE(window->saveSessionToolStripMenuItem->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(window->loadMode, QZR::DataModeCancel);
    EXPECT_FALSE(window->renderingXRK);
    EXPECT_FALSE(window->saveForces->isChecked());
    EXPECT_EQ(window->forceMagSlider->value(), 10);
    EXPECT_FALSE(window->view().getXRK_loaded());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own copy, so exactly one thing is wrong at a time and the expected
    // text can name it.
    std::string bytes = good;
    c.damage(bytes);
    const fs::path path = home / (std::string(c.name) + ".qsf");
    writeBytes(path, bytes);
    refused(path, c.problem);
  }
  {
    SCOPED_TRACE("unreadable: a folder");
    refused(folderSession, "Is a directory");
  }
  {
    SCOPED_TRACE("unreadable: gone");
    refused(home / "gone.qsf", "No such file");
  }

  const fs::path session = home / "good.qsf";
  writeBytes(session, good);
  // A valid session whose second dialog is cancelled: the session has been read by then, yet
  // nothing of it may stay and both open commands must remain usable.
  run(window->openSessionToolStripMenuItem, {choose({text(session)}), escape()});
  EXPECT_TRUE(window->openToolStripMenuItem->isEnabled()) << "the data files' dialog cancelled";
  EXPECT_TRUE(window->openSessionToolStripMenuItem->isEnabled());
  EXPECT_FALSE(window->view().getXRK_loaded());
  openSession(session);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane - PDB code: 1CRN"));
  EXPECT_EQ(window->forceMagSlider->value(), 40);
  EXPECT_TRUE(window->saveForces->isChecked());
  EXPECT_EQ(keptForces().size(), 1u);
}

TEST_F(SessionTest, SaveAsWritesTheCAlphaTraceOfTheKeptForces) {
  loadTutorialPair();
  window->saveForces->setChecked(true);
  const AppliedForceRecord force = keptForce(5, {0, 2});
  ASSERT_TRUE(window->view().applyForceToXRK(force.index, force.force, force.forceMagnitude, force.eqForce,
                                             force.stateArray));
  const fs::path export_ = home / "trace.pdb";
  saveAs(export_);
  std::ifstream in(export_);
  int nodes = 0, remarks = 0;
  std::string last;
  // The line is copied before the next read, because the getline that meets the end of the file
  // empties its string. After the loop, last therefore holds the final line.
  for (std::string line; std::getline(in, line); last = line) {
    if (line.rfind("ATOM", 0) == 0 && line.substr(12, 4) == " CA ") ++nodes;
    if (line.rfind("REMARK", 0) == 0) ++remarks;
  }
  // One atom for each of the network's 46 nodes, not just for the node that was pulled.
  EXPECT_EQ(nodes, 46);
  EXPECT_GT(remarks, 0) << "the kept force is recorded";
  EXPECT_EQ(last.substr(0, 3), "END");
  EXPECT_TRUE(prompter.messages().empty());
}

// Whatever stands under the chosen name stays as it was, and the user is
// told; the old file is not left truncated when the disk fills mid-write.
TEST_F(SessionTest, AFailedSaveKeepsWhatStoodThereAndSaysSo) {
  loadTutorialPair();
  window->saveForces->setChecked(true);
  const AppliedForceRecord force = keptForce(5, {0, 2});
  ASSERT_TRUE(window->view().applyForceToXRK(force.index, force.force, force.forceMagnitude, force.eqForce,
                                             force.stateArray));
  // The folder has a file in it, so that a save which cleared or replaced the folder would be
  // caught.
  const fs::path folder = home / "a folder";
  fs::create_directories(folder);
  writeBytes(folder / "inside.txt", "kept");
  const fs::path plain = home / "plain.txt";
  writeBytes(plain, "not a folder");
  const fs::path old = home / "old.file";
  // 40 bytes lie below the 100-byte limit and both outputs lie above it: a session needs 244 bytes
  // before its first force. The write must break off partway, and writing directly over the old
  // file would destroy it.
  const std::string oldBytes(40, 'o');
  writeBytes(old, oldBytes);

  const struct {
    const char* command;
    QAction* action;
    const char* caption;
  } commands[] = {{"Save Session", window->saveSessionToolStripMenuItem, "Session File Error"},
                  {"Save As", window->saveAsToolStripMenuItem, "C Alpha Export Error"}};
  const struct {
    const char* name;
    fs::path target;
    rlim_t sizeLimit;  // 0: none
  } targets[] = {{"the path is a folder", folder, 0},
                 {"the folder is a file", plain / "x.out", 0},
                 {"the disk fills", old, 100}};
  for (const auto& command : commands) {
    for (const auto& target : targets) {
      SCOPED_TRACE(std::string(command.command) + ": " + target.name);
      const std::size_t before = prompter.messages().size();
      {
        // Lives in this inner block alone, so the limit is lifted before the checks run and before
        // anything else has to write. It is built in place: a copy would restore the old settings
        // twice.
        std::optional<FileSizeLimit> limit;
        if (target.sizeLimit != 0) limit.emplace(target.sizeLimit);
        run(command.action, {choose({text(target.target)})});
      }
      ASSERT_EQ(prompter.messages().size(), before + 1);
      EXPECT_EQ(prompter.messages().back().caption, command.caption);
      EXPECT_NE(prompter.messages().back().text.find(target.target.string()), std::string::npos)
          << prompter.messages().back().text;
      EXPECT_EQ(bytesOf(folder / "inside.txt"), "kept");
      EXPECT_EQ(bytesOf(plain), "not a folder");
      EXPECT_EQ(bytesOf(old), oldBytes);
      // Looks in both folders a save was aimed at, as a partly written helper file must not
      // outlive the failure.
      for (const fs::path& place : {home, folder})
        for (const auto& entry : fs::directory_iterator(place))
          EXPECT_NE(entry.path().extension(), ".tmp") << "left behind: " << entry.path();
    }
  }
}

}  // namespace
}  // namespace windowtest
