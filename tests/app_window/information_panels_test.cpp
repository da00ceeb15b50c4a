// The frame timer's watch of the stylus buttons, the "Current Information"
// panels of a touched atom, both forms of the "Applied Forces" list, and the
// frame rate of a frame too slow or too short to time, through the real
// window with a device whose buttons and touched atom the test sets.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <cstdint>
#include <string>
#include <vector>

#include "haptics/haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/system/clock.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// A device whose stylus buttons and touched atom the test sets.
class StylusDevice : public Haptics {
 public:
  explicit StylusDevice(std::vector<Atom*>& atoms) : Haptics(atoms, 640, 480, nullptr, nullptr, nullptr, nullptr) {}
  int getButtons() override { return buttons; }
  Atom* getCurrentAtom() override { return touched; }
  int buttons = 0;
  Atom* touched = nullptr;
};

// A counter that moves by a set step at every reading.
class SteppingClock : public sys::Clock {
 public:
  std::int64_t counter() override { return now += step; }
  std::int64_t frequency() override { return 1000000; }
  std::int64_t now = 0;
  std::int64_t step = 0;
};

class InformationPanels : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    writeConfig("0\n");
    showNewWindow();
    if (HasFatalFailure()) return;
    view().haptics = &device;
    view().usingHaptics = true;
    savedParams = deviceParams;
    deviceParams.forceMax = 9.0f;
  }
  void TearDown() override {
    view().haptics = nullptr;
    view().usingHaptics = false;
    deviceParams = savedParams;
    sys::setClock(nullptr);
    QZR::Form1::ticksPerSecond = sys::performanceFrequency();
    WindowTest::TearDown();
  }
  OpenGLForm::COpenGL& view() { return window->view(); }
  // Eleven ticks hold exactly one timed tick, wherever the count stands.
  void timedTick() {
    for (int i = 0; i < 11; ++i) window->timer1_Tick();
  }
  bool pageLocked() { return window->elasticNetworkTab->testAttribute(Qt::WA_ForceDisabled); }
  // An atom of residue ALA 12 of chain A with the given forces.
  Atom& atomWith(Vector3d newtons, Vector3d kcal) {
    atoms.push_back(std::make_unique<Atom>(Vector3d(), Vector3d(1, 1, 1), "CA", 1.0f, static_cast<int>(atoms.size()),
                                           masses, "C", "  12", "ALA", "A"));
    Atom& atom = *atoms.back();
    atom.hapticForce = newtons;
    atom.appliedForce = kcal;
    return atom;
  }
  // Whether every character of the text run is bold.
  static bool bold(QTextEdit* box, const QString& run) {
    const int at = box->toPlainText().indexOf(run);
    if (at < 0) return false;
    QTextCursor cursor(box->document());
    for (int i = at + 1; i <= at + run.size(); ++i) {
      cursor.setPosition(i);
      if (!cursor.charFormat().font().bold()) return false;
    }
    return true;
  }

  std::vector<Atom*> none;
  StylusDevice device{none};
  DeviceParameters savedParams;
  std::vector<Mass*> masses;
  std::vector<std::unique_ptr<Atom>> atoms;
};

// Holding either stylus button locks the "ENM Options" page; letting go
// unlocks it, also before the device's first entry enabled it.
TEST_F(InformationPanels, TheStylusButtonsLockTheNetworkPageWhileHeld) {
  ASSERT_TRUE(pageLocked()) << "disabled until the first entry";
  for (int button : {1, 2}) {
    SCOPED_TRACE(button);
    device.buttons = button;
    window->timer1_Tick();
    EXPECT_TRUE(pageLocked());
    EXPECT_TRUE(window->pressed);
    device.buttons = 0;
    window->timer1_Tick();
    EXPECT_FALSE(pageLocked()) << "released";
    EXPECT_FALSE(window->pressed);
  }
  // Nothing held, nothing changes: the page stays as the window left it.
  window->setPageEnabled(window->elasticNetworkTab, false);
  window->timer1_Tick();
  EXPECT_TRUE(pageLocked());
}

// Both panels name the touched atom's residue and its two forces, in bold
// when the pull is at the device's limit; without an atom they read 0.
TEST_F(InformationPanels, TheTouchedAtomsResidueAndForces) {
  window->renderingXRK = true;
  window->eqForce = 1.0f;
  device.touched = &atomWith(Vector3d(3, 4, 0), Vector3d(0.6f, 0.8f, 2.4f));
  timedTick();
  for (QTextEdit* box : {window->realTimeForceBox, window->realTimeForceBox2}) {
    const QString text = box->toPlainText();
    EXPECT_TRUE(text.contains("Contacted Residue: ALA 12 A\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Haptic Force Applied: 5 N \nScaled Force Applied: 2.6 kcal mol-1Å-1\n"))
        << text.toStdString();
    EXPECT_FALSE(bold(box, "Haptic Force Applied: 5 N"));
  }
  device.touched = &atomWith(Vector3d(0, 0, 9), Vector3d(0, 0, 1));
  timedTick();
  EXPECT_TRUE(bold(window->realTimeForceBox, "Haptic Force Applied: 9 N")) << "at the Falcon's 9 N";
  EXPECT_TRUE(bold(window->realTimeForceBox2, "Scaled Force Applied: 1 kcal mol"));
  window->realTimeForceBox->grab().save("information_panel_touched.png");

  device.touched = nullptr;
  timedTick();
  const QString text = window->realTimeForceBox->toPlainText();
  EXPECT_TRUE(text.contains("Contacted Residue:\nHaptic Force Applied: 0 N \nScaled Force Applied: 0 kcal mol-1Å-1\n"))
      << text.toStdString();
}

// The timer's list (with the chain) and the undo button's (without it, with
// the force's components negated), each skipping atoms without a force;
// with "Save Forces" off the timer leaves the list alone.
TEST_F(InformationPanels, BothAppliedForcesLists) {
  ElasticNetworkModel& model = *view().my_XRK_Model;
  Atom& pulled = atomWith(Vector3d(), Vector3d(3, 4, 12));
  Atom& released = atomWith(Vector3d(), Vector3d());
  model.addAtomToList(&pulled);
  model.addAtomToList(&released);

  model.listNeedsUpdate = true;
  timedTick();
  EXPECT_TRUE(window->appliedForcesTextBox->toPlainText().isEmpty()) << "Save Forces is off";
  EXPECT_TRUE(model.listNeedsUpdate) << "not asked";

  window->saveForces->setChecked(true);
  model.listNeedsUpdate = true;
  timedTick();
  EXPECT_EQ(window->appliedForcesTextBox->toPlainText().toStdString(), "Chain: ALA 12 A Force: 13 kcal mol-1Å-1 \n");

  window->undoSelection_Click();
  EXPECT_EQ(window->appliedForcesTextBox->toPlainText().toStdString(),
            "Chain: ALA 12 Force: 13 kcal mol-1Å-1 (-3, -4, -12)\n");
  window->appliedForcesTextBox->grab().save("applied_forces_undo_form.png");
  model.removeAtomFromList(pulled.index);
  model.removeAtomFromList(released.index);
}

// A frame too short for the counter keeps the last rate; one longer than a
// second gives the rate 0, and the camera then glides to its target in one
// frame instead of taking a value that is not a number.
TEST_F(InformationPanels, FrameRatesOfFramesTooShortOrTooSlowToTime) {
  SteppingClock clock;
  sys::setClock(&clock);
  window->ticksPerSecond = clock.frequency();
  view().setLastFrameTime(80);
  clock.step = 0;
  timedTick();
  EXPECT_EQ(view().lastFrameRate, 80);

  clock.step = 2 * clock.frequency();
  timedTick();
  EXPECT_EQ(view().lastFrameRate, 0);
  view().currentCamZ = view().newCamZ = 300.0f;  // as a load leaves the camera
  const float start = view().currentCamZ;
  view().scrollDownView();
  const float target = view().newCamZ;
  ASSERT_NE(target, start);
  window->timer1_Tick();
  window->timer1_Tick();
  EXPECT_EQ(view().currentCamZ, target);

  clock.step = 1;
  timedTick();
  EXPECT_GT(view().lastFrameRate, 0);
}

}  // namespace
}  // namespace windowtest
