// The servo thread ticking at 1 kHz, the simulation thread stepping, and the
// UI thread clearing all forces, undoing grabs and driving the workspace,
// rotation and zoom meanwhile, while the scripted tool pulls and lets go.
// Run under ThreadSanitizer by the test script.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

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

// The UI paths that share state with the tick (edge panning, the scheduler
// stopped and started again, the blocking synchFromServo, the transforms a
// session reads and writes, the reset, the mode-set handshake) and the
// frame's reads of positions, force arrows and the atoms that carry forces,
// while the servo ticks and the simulation steps.
TEST_F(TouchTest, SessionSchedulerAndModePathsWhileTheThreeThreadsRunAreSafe) {
  std::atomic<bool> stop{false};
  std::thread simulation([&] {
    while (!stop) simulationPass(*model);
  });
  std::thread frame([&] {
    std::vector<Vector3d> positions;
    while (!stop) {
      model->copyDeformedPositions(positions);
      model->copyForceArrow(node(2));
      model->getDeformedPosition(2);
      // The selection drawing walks the atoms that carry forces, which the
      // servo tick adds to and takes from; no context is current here, so
      // its GL calls do nothing.
      model->renderSelectedAtoms();
    }
  });
  // The information panels and both "Applied Forces" lists: the touched
  // atom's forces and those of every node in the contact list.
  std::thread panels([&] {
    while (!stop) {
      if (const Atom* touched = device->getCurrentAtom()) model->copyForceArrow(*touched);
      for (const Atom* atom : model->getContactList()) model->copyForceArrow(*atom);
    }
  });
  hdal::sim::setManualStepping(false);
  device->setTranslates(true);
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const int listed[3] = {0, 2, 4};
  for (int i = 0; i < 150; ++i) {
    // Past a wall every few rounds, so the tick pans the molecule.
    toolAt(i % 4 == 0 ? 70 : 0, 0, 10 + (i % 7));
    press(i % 11 < 8 ? kPullButton : 0);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    if (i % 10 == 3) {
      device->stopSched();
      device->synchFromServo();
      device->startSched();
    }
    device->synchFromServo();
    std::copy_n(device->getHapticsTransform(), 16, matrix);
    device->setHapticsTransform(matrix);
    device->setHapticsLastRot(rotation);
    device->setHapticsThisRot(rotation);
    device->setTranslationVector(0.0f, 0.0f, float(i % 3));
    device->getZoom();
    if (i % 13 == 0) device->reset(Vector3d(0.0f, 0.0f, 0.0f));
    if (i % 4 == 1 && model->setChangingSimMode(true)) {
      model->selectAmountOfModes(1 + i % 3);
      model->receiveNewModes(listed, 1 + i % 3);
      model->selectModeState(i % 8 == 1 ? SimModeSelected : SimModeSlider);
      model->setChangingSimMode(false);
    }
    if (i % 17 == 0) device->resetAllForces();
  }
  press(0);
  toolAt(0, 0, 85);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  hdal::sim::setManualStepping(true);
  stop = true;
  frame.join();
  panels.join();
  simulation.join();
  device->setTranslates(false);

  device->resetAllForces();
  tick(2);
  for (double d : displacementOf(*model)) EXPECT_EQ(d, 0.0);
}

}  // namespace
}  // namespace touchtest
