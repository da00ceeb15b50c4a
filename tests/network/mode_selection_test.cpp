/*
 * Checks how a choice of vibration modes travels through the elastic network model. A choice made
 * through the model is stored in its own list and count, then copied into the state array of the
 * node that holds the live force, whose simulation state is set to pushing so that the force is
 * applied again. The tests set up a small hand-made model, make the calls and read both places
 * back. The last two run a second thread that holds the simulation lock, to show that mode changes
 * and undos give way to a running step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/mode_set.h"
#include "tests/support/console_capture.h"
#include "hand_model.h"

namespace {

// GoogleTest builds a new fixture for each test, so the states one test leaves in the nodes never
// reach the next. In a node's stateArray slot 0 is the kind of selection, slot 1 the count, and
// the listed modes start at slot 2.
class ModeSelection : public ::testing::Test {
 protected:
  std::unique_ptr<ElasticNetworkModel> model = testnet::makeHandModel();  // M = 5
  Atom& node(int i) { return *model->nodes[i]; }
  // Copies as many entries as slot 1 says, starting at slot 2: a count of 3 followed by 4, 0, 2
  // gives {4, 0, 2}. After a slider choice the count says nothing about the listed entries.
  std::vector<int> nodeModes(int i) {
    return {node(i).stateArray + 2, node(i).stateArray + 2 + node(i).stateArray[1]};
  }
  std::vector<int> modelModes() { return {model->modeArray, model->modeArray + model->amountSelected}; }
};

TEST_F(ModeSelection, NewModesGoToTheModelAndTheTouchedNode) {
  // The push makes node 3 the one that the later selection is written to; a zero vector is enough,
  // since only the node matters here.
  model->applyForce(Vector3d(), 3);
  const int modes[] = {4, 0, 2};
  testconsole::capture();
  model->receiveNewModes(modes, 3);
  EXPECT_EQ(testconsole::captured(), "amount in XRK: 3\n");
  EXPECT_EQ(modelModes(), (std::vector<int>{4, 0, 2}));
  EXPECT_EQ(node(3).stateArray[0], SimModeSelected);
  EXPECT_EQ(nodeModes(3), (std::vector<int>{4, 0, 2}));
  EXPECT_EQ(node(3).simulationState.load(), SimStatePushing);
}

TEST_F(ModeSelection, ModeChangesBeforeAnyPushAddressNodeZero) {
  model->selectAmountOfModes(2);
  EXPECT_EQ(node(0).stateArray[0], SimModeSlider);
  EXPECT_EQ(node(0).stateArray[1], 2);
  EXPECT_EQ(node(0).simulationState.load(), SimStatePushing);
  EXPECT_FALSE(model->allModes);
}

// With no live force (as after a clear or a session restore) node 0 keeps
// its kept force's selection and stays idle, so it can still be pulled.
TEST_F(ModeSelection, ModeChangesWithNoLiveForceLeaveEveryNodeAlone) {
  // Node 0 starts with slider and 3, values that none of the three calls below would write, so a
  // stray write would show. The model's own count must still follow them.
  model->forceCoordIndex = -1;
  node(0).simulationState = SimStateIdle;
  node(0).stateArray[0] = SimModeSlider;
  node(0).stateArray[1] = 3;
  const int modes[] = {1, 2};
  model->selectModeState(SimModeMaximum);
  model->selectAmountOfModes(2);
  model->receiveNewModes(modes, 2);
  EXPECT_EQ(node(0).stateArray[0], SimModeSlider);
  EXPECT_EQ(node(0).stateArray[1], 3);
  EXPECT_EQ(node(0).simulationState.load(), SimStateIdle);
  EXPECT_EQ(model->amountSelected, 2);
}

// A push the servo has just begun or ended must reach the step: a mode
// change re-applies only an idle or pushing node's force.
TEST_F(ModeSelection, AModeChangeNeverOverwritesANewContactOrARelease) {
  const struct {
    int state;
    int after;
  } cases[] = {{SimStateIdle, SimStatePushing},
               {SimStatePushing, SimStatePushing},
               {SimStateNewContact, SimStateNewContact},
               {SimStateReleased, SimStateReleased}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    node(0).simulationState = c.state;
    // Set afresh on each pass, because an idle or pushing case leaves the count at 2.
    node(0).stateArray[0] = SimModeMaximum;
    node(0).stateArray[1] = 5;
    model->selectAmountOfModes(2);
    EXPECT_EQ(node(0).simulationState.load(), c.after);
    // The count reaches the node only together with the renewed push; a new contact or a release
    // keeps its 5, while the model takes the 2 in all four cases.
    EXPECT_EQ(node(0).stateArray[1], c.after == SimStatePushing ? 2 : 5);
    EXPECT_EQ(model->amountSelected, 2);
  }
}

TEST_F(ModeSelection, CountsAndIndicesFromOutsideAreClamped) {
  testconsole::capture();
  // With five modes the valid indices are 0 to 4, so 5, -1 and 99 drop out and the rest keep their
  // order.
  const int withBadIndices[] = {5, 1, -1, 3, 99};
  model->receiveNewModes(withBadIndices, 5);
  EXPECT_EQ(modelModes(), (std::vector<int>{1, 3}));
  EXPECT_EQ(nodeModes(0), (std::vector<int>{1, 3}));

  // All thirty entries are valid indices, so the cut to 5 comes from the limit on the count alone.
  std::vector<int> many(30);
  for (int k = 0; k < 30; ++k) many[k] = k % 5;
  model->receiveNewModes(many.data(), 30);
  EXPECT_EQ(model->amountSelected, 5);  // at most min(20, M)
  model->receiveNewModes(many.data(), -2);
  EXPECT_EQ(model->amountSelected, 0);
  model->receiveNewModes(nullptr, 4);
  EXPECT_EQ(model->amountSelected, 0);
  // The console shows each count as it was passed, before clamping: 30 and -2 are printed although
  // 5 and 0 are stored.
  EXPECT_EQ(testconsole::captured(),
            "amount in XRK: 5\namount in XRK: 30\namount in XRK: -2\namount in XRK: 4\n");

  model->selectAmountOfModes(12);
  EXPECT_EQ(model->amountSelected, 5);
  EXPECT_EQ(node(0).stateArray[1], 5);
  model->selectAmountOfModes(-3);
  EXPECT_EQ(model->amountSelected, 0);
}

TEST_F(ModeSelection, MaximumTakesEveryModeAndUnknownKindsAreIgnored) {
  // Starts from a partial selection of 2, so that a change made by the kinds tried below can be
  // seen.
  model->useAllModes(false);
  model->amountSelected = 2;
  model->selectModeState(7);
  EXPECT_EQ(model->modeSelectState, SimModeMaximum);
  EXPECT_EQ(model->amountSelected, 2);
  model->selectModeState(SimModeSlider);
  EXPECT_EQ(model->modeSelectState, SimModeSlider);
  EXPECT_EQ(model->amountSelected, 2);
  // Choosing the slider kind alone does not push the node again.
  EXPECT_EQ(node(0).simulationState.load(), SimStateIdle);
  model->selectModeState(SimModeMaximum);
  EXPECT_EQ(model->amountSelected, 5);
  EXPECT_TRUE(model->allModes);
  // With a modal load result the maximum kind no longer turns allModes back on.
  model->loadResult = LoadResultModal;
  model->useAllModes(false);
  model->selectModeState(SimModeMaximum);
  EXPECT_FALSE(model->allModes);
}

TEST_F(ModeSelection, TheReleaseHandsTheSelectionToTheNode) {
  const int modes[] = {2, 4};
  testconsole::capture();
  model->receiveNewModes(modes, 2);
  model->selectModeState(SimModeSelected);
  // Node 5 was never pushed here; the release itself copies the model's kind, count and list into
  // it.
  model->releasePush(node(5));
  EXPECT_EQ(node(5).stateArray[0], SimModeSelected);
  EXPECT_EQ(nodeModes(5), (std::vector<int>{2, 4}));
  model->selectAmountOfModes(3);
  model->selectModeState(SimModeSlider);
  model->releasePush(node(5));
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("setting amount of modes in atom: 3atom: 5\n"), std::string::npos);
  EXPECT_EQ(node(5).stateArray[0], SimModeSlider);
  EXPECT_EQ(node(5).stateArray[1], 3);
  EXPECT_EQ(node(5).stateArray[2], 2);  // the listed modes are left as they were
}

TEST(ModeSet, StoredSelectionsByForm) {
  // The remaining twenty entries are zero. The same array means all modes when the second argument
  // is true, and the first three when it is false.
  const int maximum[22] = {SimModeMaximum, 3};
  EXPECT_EQ(network::storedModeSet(maximum, true, 5).kind, network::ModeSet::AllModes);
  const network::ModeSet modal = network::storedModeSet(maximum, false, 5);
  EXPECT_EQ(modal.kind, network::ModeSet::FirstModes);
  EXPECT_EQ(modal.count, 3);
  EXPECT_EQ(network::selectedModeSet(-1, 3, maximum, 5).kind, network::ModeSet::Nothing);
  EXPECT_EQ(network::selectedModeSet(SimModeMaximum, 8, maximum, 5).count, 5);
}

// The handshake over the one lock.
TEST_F(ModeSelection, TheHandshakeIsRefusedWhileAStepRunsAndOwnedByItsTaker) {
  std::atomic<bool> stepping{false};
  std::atomic<bool> done{false};
  std::thread simulation([&] {
    SimulationLock::Step step(model->simulationLock);
    // Set from held(), so the main thread goes on only once the step really owns the lock.
    stepping = step.held();
    while (!done) std::this_thread::yield();
  });
  while (!stepping) std::this_thread::yield();
  EXPECT_TRUE(model->simStepRunning);
  EXPECT_FALSE(model->setChangingSimMode(true));
  EXPECT_FALSE(model->setChangingSimMode(false));
  EXPECT_FALSE(model->changingSimMode);
  EXPECT_TRUE(model->simulationLock.changesPending());  // the refused try asks the step thread to stand back
  // Must come before the join, since the simulation thread spins until it sees the flag.
  done = true;
  simulation.join();

  EXPECT_TRUE(model->setChangingSimMode(true));
  EXPECT_TRUE(model->changingSimMode);
  // Taking the lock twice needs only one giving back: after a single false, changingSimMode is
  // already clear.
  EXPECT_TRUE(model->setChangingSimMode(true));  // again on the same thread
  std::thread other([&] {
    EXPECT_FALSE(model->simulationLock.tryAcquireForStep());
    EXPECT_FALSE(model->setChangingSimMode(false));  // not its lock to give back
  });
  other.join();
  EXPECT_TRUE(model->setChangingSimMode(false));
  EXPECT_FALSE(model->changingSimMode);
  EXPECT_TRUE(model->setChangingSimMode(false));
}

TEST_F(ModeSelection, AnUndoWaitsForTheRunningStep) {
  std::atomic<bool> stepping{false};
  std::atomic<bool> undone{false};
  model->nodes[1]->oldKcalForce = Vector3d(1.0f, 0.0f, 0.0f);
  std::thread simulation([&] {
    SimulationLock::Step step(model->simulationLock);
    stepping = true;
    // The pause gives the main thread time to enter applyZeroForce while the step still holds the
    // lock. As undone is set only after that call returns, finding it false here shows that the
    // undo waited.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(undone);
  });
  while (!stepping) std::this_thread::yield();
  testconsole::capture();
  model->applyZeroForce(1);
  undone = true;
  testconsole::captured();
  simulation.join();
  EXPECT_EQ(node(1).oldKcalForce, Vector3d());
}

}  // namespace
