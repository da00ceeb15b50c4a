// The simulation thread the view owns and the mode-set handshake with it.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "facade_fixture.h"
#include "molecule/atom.h"
#include "network/simulation/simulation_thread.h"
#include "tests/support/console_capture.h"

namespace facadetest {
namespace {

TEST_P(EachDevice, TheSchedulerReleasesTheSimulationAndTheThreadEndsWhenAsked) {
  ElasticNetworkModel& model = *view->my_XRK_Model;
  globalPointerForXRKAccessedBySimThread = &model;
  view->startSchedular();
  EXPECT_TRUE(model.simulationEnabled);
  view->fireSimulationThread();
  EXPECT_TRUE(runningXRK);
  ASSERT_NE(view->handleToSimThread, nullptr);
  EXPECT_TRUE(view->handleToSimThread->isRunning());
  testconsole::capture();
  view->terminateSimThread();
  EXPECT_NE(testconsole::captured().find("Sim thread terminated. Exit code: 0"), std::string::npos);
  EXPECT_FALSE(view->handleToSimThread->isRunning());
  EXPECT_FALSE(runningXRK);
  view->stopSchedular();
}

// A change of the mode set is refused while a step runs, and a step is
// refused while a change holds the lock.
TEST_F(FacadeTest, TheHandshakeRefusesAChangeWhileAStepRuns) {
  ElasticNetworkModel& model = *view->my_XRK_Model;
  std::promise<void> stepping, release;
  std::shared_future<void> released = release.get_future().share();
  std::thread step([&] {
    SimulationLock::Step hold(model.simulationLock);
    EXPECT_TRUE(hold.held());
    stepping.set_value();
    released.wait();
  });
  stepping.get_future().wait();
  EXPECT_FALSE(view->setChangingSimMode(true));
  EXPECT_FALSE(model.changingSimMode);
  release.set_value();
  step.join();

  ASSERT_TRUE(view->setChangingSimMode(true));
  EXPECT_TRUE(model.changingSimMode);
  bool stepHeld = true;
  std::thread refused([&] {
    SimulationLock::Step hold(model.simulationLock);
    stepHeld = hold.held();
  });
  refused.join();
  EXPECT_FALSE(stepHeld);
  EXPECT_TRUE(view->setChangingSimMode(false));
  EXPECT_FALSE(model.changingSimMode);
}

// After a clear or a restore no force is live: the mode boxes and the
// slider change the model's selection and leave node 0, kept force and
// all, as it was, so it can still be pulled.
TEST_F(FacadeTest, ModeChangesWithoutALiveForceLeaveTheNodesAlone) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  view->my_XRK_Model = model.get();
  model->totalMaxModes = 30;
  model->zeroF();
  Atom& first = *model->nodes[0];
  first.stateArray[0] = SimModeSelected;
  first.stateArray[1] = 0;
  const int modes[] = {3, 4};
  ASSERT_TRUE(view->setChangingSimMode(true));
  view->selectSliderAmount(5);
  view->copyModesToXRK(modes, 2);
  view->setElasticNetworkModeState(SimModeMaximum);
  ASSERT_TRUE(view->setChangingSimMode(false));
  EXPECT_EQ(first.stateArray[0], SimModeSelected);
  EXPECT_EQ(first.stateArray[1], 0);
  EXPECT_EQ(first.simulationState.load(), SimStateIdle);
  EXPECT_EQ(model->modeSelectState, SimModeMaximum);
  EXPECT_FALSE(model->allModes);
}

TEST_F(FacadeTest, MoreThanTwentyModeBoxesAreNeverCopied) {
  ElasticNetworkModel& model = *view->my_XRK_Model;
  model.totalMaxModes = 40;
  int modes[25];
  for (int i = 0; i < 25; ++i) modes[i] = i;
  view->copyModesToXRK(modes, 25);
  EXPECT_EQ(model.amountSelected, 20);
  EXPECT_EQ(model.modeArray[19], 19);
}

}  // namespace
}  // namespace facadetest
