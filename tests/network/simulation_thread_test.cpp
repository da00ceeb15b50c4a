/*
 * Runs the simulation loop on a real thread against a small hand-built network and checks when it
 * may step, when it stands back and how it ends. The fixture owns the model and lends its raw
 * pointer to the global the loop reads, and the tests then switch flags on the model and watch
 * node 2 for the effect. Expected changes are polled for, because the scheduler decides when they
 * come, while expected stillness is checked after a fixed wait of 20 ms.
 */
#include "network/simulation/simulation_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "tests/support/console_capture.h"
#include "hand_model.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sets the thread's globals for one test and clears them after.
class SimulationThreadTest : public ::testing::Test {
 protected:
  std::unique_ptr<ElasticNetworkModel> model = testnet::makeHandModel();
  void SetUp() override {
    globalPointerForXRKAccessedBySimThread = model.get();
    runningXRK = true;
  }
  void TearDown() override {
    // Runs after the test body, so a SimulationThread local to the body is already destroyed when
    // the pointer is cleared.
    globalPointerForXRKAccessedBySimThread = nullptr;
    runningXRK = false;
  }
  // Waits up to two seconds for the condition.
  template <typename Condition>
  static bool eventually(Condition condition) {
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return condition();
  }
  bool displaced() {
    std::vector<Vector3d> positions;
    // Node 2 is the one the tests push, so its copied position leaves the rest position once a
    // step has moved it.
    model->copyDeformedPositions(positions);
    return positions[2] != model->nodes[2]->localPosition;
  }
};

TEST_F(SimulationThreadTest, EndsAtOnceWithoutAModelOrWhenNotAllowedToRun) {
  SimulationThread thread;
  globalPointerForXRKAccessedBySimThread = nullptr;
  testconsole::capture();
  // Called directly on the test's own thread, so the loop has to return by itself. Both refusals
  // give 0 and only the printed line tells them apart: 2 for the null model, 1 for the cleared
  // flag.
  EXPECT_EQ(simulateXRK(thread), 0);
  globalPointerForXRKAccessedBySimThread = model.get();
  runningXRK = false;
  EXPECT_EQ(simulateXRK(thread), 0);
  EXPECT_EQ(testconsole::captured(), "RETURN 2\nRETURN 1\n");
}

TEST_F(SimulationThreadTest, StepsOnlyOnceEnabledAndStopsWhenAsked) {
  SimulationThread thread;
  // Force and state are in place before the start, so that only the missing setInit() keeps the
  // node still.
  model->applyForce(Vector3d(1.0f, 0.0f, 0.0f), 2);
  model->nodes[2]->simulationState = SimStatePushing;
  ASSERT_TRUE(thread.start());
  EXPECT_FALSE(thread.start());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(displaced());

  model->setInit();
  EXPECT_TRUE(eventually([&] { return displaced(); }));
  const auto before = Clock::now();
  thread.stop();
  EXPECT_FALSE(thread.isRunning());
  EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));
}

TEST_F(SimulationThreadTest, StandsBackWhileTheModeSetChanges) {
  model->setInit();
  SimulationThread thread;
  ASSERT_TRUE(thread.start());
  // The main window's loop: retry until accepted.
  testconsole::capture();
  int refusals = 0;
  while (!model->setChangingSimMode(true)) ++refusals;
  testconsole::captured();
  EXPECT_LT(refusals, 1000000);
  // Pushed only after the change was accepted, so a displacement seen before the change ends could
  // only come from a step taken during it.
  model->applyForce(Vector3d(0.0f, 1.0f, 0.0f), 2);
  model->nodes[2]->simulationState = SimStatePushing;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(model->simStepRunning);
  EXPECT_FALSE(displaced());
  EXPECT_TRUE(model->setChangingSimMode(false));
  EXPECT_TRUE(eventually([&] { return displaced(); }));
}

// The nice value of each of the process's threads (field 19 of its stat).
std::vector<int> threadNiceValues() {
  std::vector<int> values;
  for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Field 2, the thread's name in brackets, may itself hold blanks or brackets, so the search
    // runs from the last ')'. Skipping two characters makes field 3 the first token, which is why
    // the loop counts from 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i)
      if (i == 19) values.push_back(std::stoi(field));
  }
  return values;
}

// The step runs without pause; the window's thread must still get its turn.
TEST_F(SimulationThreadTest, RunsBelowThePriorityOfTheThreadThatStartedIt) {
  // Other threads may already have nice value 5, so the test looks for one more than before.
  const std::vector<int> before = threadNiceValues();
  SimulationThread thread;
  ASSERT_TRUE(thread.start());
  EXPECT_TRUE(eventually([&] {
    const std::vector<int> now = threadNiceValues();
    return std::count(now.begin(), now.end(), 5) == std::count(before.begin(), before.end(), 5) + 1;
  }));
  thread.stop();
}

TEST_F(SimulationThreadTest, TheOwnerJoinsTheThreadWhenItGoes) {
  model->setInit();
  {
    // Nothing calls stop() here: leaving the scope has to end the running thread, and reaching
    // SUCCEED() is the check.
    SimulationThread thread;
    thread.start();
  }
  SUCCEED();
}

}  // namespace
