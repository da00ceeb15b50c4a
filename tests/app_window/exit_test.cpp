// Leaving the program with the simulated Falcon running: File > Exit and
// closing the window both stop the servo loop with zero force as the last
// force sent, and stop and join the simulation thread.
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "haptics/novint_haptics.h"
#include "network/model/elastic_network_model.h"
#include "platform/hdal/simulated_device.h"
#include "tests/support/console_capture.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// A device that pushes on every tick, as it does while an atom is pulled.
class PushingFalcon final : public NovintHaptics {
 public:
  explicit PushingFalcon(std::vector<Atom*>& atoms)
      : NovintHaptics(atoms, 640.0f, 480.0f, nullptr, nullptr, nullptr, nullptr) {}
  void renderElasticNetwork() override { deviceForce[0] = 1.5; }
};

bool pushing() { return hdal::sim::lastForce()[0] == 1.5; }

bool waitUntil(bool (*condition)()) {
  for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return condition();
}

class ExitTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hdal::sim::reset();
    hdal::sim::useBackend(hdal::Backend::Simulated);
  }
  void TearDown() override {
    WindowTest::TearDown();
    delete device;
    globalPointerForXRKAccessedBySimThread = nullptr;
    hdal::sim::reset();
  }

  // The window with the device pushing and the simulation thread waiting
  // for work on the view's model.
  void startRunning() {
    makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    OpenGLForm::COpenGL& view = window->view();
    ASSERT_TRUE(view.makeContextCurrent());
    device = new PushingFalcon(atoms);
    ASSERT_TRUE(device->initHD());
    view.haptics = device;
    view.usingHaptics = true;
    ASSERT_TRUE(waitUntil(pushing));
    globalPointerForXRKAccessedBySimThread = view.my_XRK_Model;
    view.fireSimulationThread();
  }

  std::vector<Atom*> atoms;
  PushingFalcon* device = nullptr;
};

TEST_F(ExitTest, ClosingTheWindowLeavesTheDeviceAtZeroForceAndJoinsTheSimulationThread) {
  startRunning();
  window->close();
  testconsole::capture();
  window.reset();
  const std::string console = testconsole::captured();
  EXPECT_EQ(hdal::sim::lastForce(), (hdal::sim::Force{0.0, 0.0, 0.0}));
  const auto ticks = hdal::sim::tickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(hdal::sim::tickCount(), ticks) << "the servo loop has stopped";
  EXPECT_EQ(hdal::sim::lastForce(), (hdal::sim::Force{0.0, 0.0, 0.0}));
  const auto first = console.find("attempting to close threads");
  const auto terminated = console.find("Sim thread terminated. Exit code: 0");
  const auto components = console.find("attempting to delete components");
  const auto finished = console.find("finished deleting Form1");
  ASSERT_NE(first, std::string::npos) << console;
  EXPECT_LT(first, terminated);
  EXPECT_LT(terminated, components);
  EXPECT_LT(components, finished);
  EXPECT_EQ(finished + std::string("finished deleting Form1").size() + 1, console.size())
      << "nothing after the last line";
}

void reportLastForce() {
  const hdal::sim::Force force = hdal::sim::lastForce();
  std::fprintf(stderr, "last force %g %g %g\n", force[0], force[1], force[2]);
}

// File > Exit ends the process at once with status 0, without the
// destructor's lines, and still with the device at rest.
TEST_F(ExitTest, FileExitEndsTheProcessWithStatusZeroAndTheDeviceAtRest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        startRunning();
        std::at_quick_exit(reportLastForce);
        window->exitToolStripMenuItem->trigger();
      },
      testing::ExitedWithCode(0), "last force 0 0 0\n");
}

}  // namespace
}  // namespace windowtest
