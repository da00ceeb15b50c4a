// The servo thread ticking at 1 kHz, the simulation thread stepping, and the
// UI thread clearing all forces, undoing grabs and driving the workspace,
// rotation and zoom meanwhile, while the scripted tool pulls and lets go.
// Run under ThreadSanitizer by the test script.
#include <atomic>
#include <chrono>
#include <thread>

#include "touch_fixture.h"

namespace touchtest {
namespace {

TEST_F(TouchTest, UiOperationsWhileTheServoAndSimulationRunAreSafe) {
  std::atomic<bool> stop{false};
  std::thread simulation([&] {
    while (!stop) simulationPass(*model);
  });
  hdal::sim::setManualStepping(false);
  for (int i = 0; i < 200; ++i) {
    toolAt(0, 0, 10 + (i % 7));
    press(i % 11 < 8 ? kPullButton : 0);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (i % 3 == 0) device->resetAllForces();
    if (i % 7 == 0) device->popLastSelectionFromStack();
    if (i % 5 == 0) device->setSaveForces(i % 10 == 0);
    device->getCurrentAtom();
    device->getFirstEntry();
    device->growHapticWS(0.03f);
    device->mouseDownRotate(i, i);
    device->updateMoleculePosition(i + 5, i);
    device->setCameraZoom(266.0f + i);
    device->getTransform();
  }
  press(0);
  toolAt(0, 0, 85);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  hdal::sim::setManualStepping(true);
  stop = true;
  simulation.join();

  device->resetAllForces();
  tick(2);
  for (double d : displacementOf(*model)) EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(model->getContactList().empty());
}

}  // namespace
}  // namespace touchtest
