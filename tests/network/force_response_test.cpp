/*
 * Checks how an elastic network answers a force, on a small hand-made model whose results are
 * compared exactly with reference responses. applyForce stores the live force, simulate turns it
 * into a displacement through the response matrix Y or through a set of modes, and applyZeroForce
 * takes a kept force out again. The touched node's simulationState steers this: a step turns a new
 * contact into a push and a release into idle, so the order of applyForce, state change and
 * simulate matters. The displacement is a base plus the live force's response. The last tests
 * follow displacements into the nodes' positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "tests/support/console_capture.h"
#include "hand_model.h"

namespace {

using testnet::baseOf;
using testnet::displacementOf;
using testnet::expectedResponse;
using testnet::firstModes;
using testnet::sum;

std::vector<double> filled(int n, double value) { return std::vector<double>(n, value); }

// Copies without a bounds check, so the target must hold at least as many doubles as values does.
void setArray(double* target, const std::vector<double>& values) {
  std::copy(values.begin(), values.end(), target);
}

class ForceResponse : public ::testing::Test {
 protected:
  std::unique_ptr<ElasticNetworkModel> model = testnet::makeHandModel();
  // applyForce flips the sign, and the numbers match newtons only while kcalPerNewton times
  // hapticScale is 1 in the hand model.
  const double live[3] = {-1.0, 2.0, -0.5};  // the model's force for a push of (1, -2, 0.5) N
  const Vector3d newtons{1.0f, -2.0f, 0.5f};

  Atom& node(int i) { return *model->nodes[i]; }
  // Clearing allModes is what sends a push through the modes: with LoadResultResponseMatrix and
  // allModes left as the hand model has it, the same push goes through Y. The slider kind then
  // uses the first firstN modes.
  void useModalForm(int loadResult, int firstN) {
    model->loadResult = loadResult;
    model->allModes = false;
    model->modeSelectState = SimModeSlider;
    model->amountSelected = firstN;
  }
};

TEST_F(ForceResponse, ApplyForceStoresTheScaledLiveForceOnTheNode) {
  model->kcalPerNewton = 2.0;
  model->hapticScale = 0.5;
  model->deformedPositions.set(3, Vector3d(7.0f, 8.0f, 9.0f));
  model->applyForce(Vector3d(1.0f, -4.0f, 0.25f), 3);
  // The index is that of the node's x coordinate among the 3N, so node 3 gives 3 x 3 = 9.
  EXPECT_EQ(model->forceCoordIndex, 9);
  EXPECT_EQ(model->scaledForce[0], -1.0);
  EXPECT_EQ(model->scaledForce[1], 4.0);
  EXPECT_EQ(model->scaledForce[2], -0.25);
  EXPECT_EQ(node(3).appliedForce, Vector3d(-1.0f, 4.0f, -0.25f));
  // The node's own copy now agrees with the entry set in deformedPositions above.
  EXPECT_EQ(node(3).deformedPosition, Vector3d(7.0f, 8.0f, 9.0f));
}

TEST_F(ForceResponse, ApplyForceScalesNewtonsToKcalBeforeTheHapticScale) {
  // Values for which (F x factor) x S and F x (factor x S) round apart.
  model->kcalPerNewton = 1.4396e10;
  model->hapticScale = 1e-11;
  const Vector3d force(0.1f, 0.7f, 0.3f);
  model->applyForce(force, 1);
  // Each float component is widened to double before the products are taken from left to right;
  // for the y axis that gives about -0.7 x 0.14396 = -0.1008. The comparison is exact, so float
  // arithmetic or another grouping would show.
  for (unsigned a = 0; a < 3; ++a)
    EXPECT_EQ(model->scaledForce[a], -(double(force[a]) * 1.4396e10 * 1e-11)) << "axis " << a;
}

TEST_F(ForceResponse, ApplyForceOnAMissingNodeChangesNothing) {
  // The six nodes are 0 to 5, so this is the first index past the end; letting it through would
  // move forceCoordIndex to 18.
  model->applyForce(newtons, 6);
  model->applyForce(newtons, -1);
  EXPECT_EQ(model->forceCoordIndex, 0);
  EXPECT_EQ(model->scaledForce[0], 0.0);
}

// One step from each push state of the touched node 2, which keeps no force;
// displacement and base start at distinct values. A released node's
// displacement is made to hold the response of the force it keeps.
struct StateCase {
  int state;
  int stateAfter;
  // When false, the displacement stays at the 0.5 it started from.
  bool displacementIsBasePlusResponse;
  // When true, the base becomes the displacement held before the step, 0.5, instead of staying at
  // 0.25.
  bool baseTakesDisplacement;
  bool keepsLiveForce;
};

class PushStateStep : public ForceResponse, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PushStateStep, MovesTheStateAndTheDisplacementAsTabled) {
  const StateCase c = GetParam();
  const int n = model->threeN;
  setArray(model->displacement.get(), filled(n, 0.5));
  setArray(model->baseDisplacement.get(), filled(n, 0.25));
  model->applyForce(newtons, 2);
  // Set by hand after applyForce, so that the step starts from exactly the tabled state.
  node(2).simulationState = c.state;

  model->simulate();

  EXPECT_EQ(node(2).simulationState.load(), c.stateAfter);
  // The two start values tell the cases apart: a new contact ends at 0.5 plus the response, a
  // continued push at 0.25 plus the response. With equal values a base wrongly taken over would go
  // unnoticed.
  const std::vector<double> base = c.baseTakesDisplacement ? filled(n, 0.5) : filled(n, 0.25);
  EXPECT_EQ(baseOf(*model), base);
  const std::vector<double> response = expectedResponse(*model, live, 2, {}, true);
  EXPECT_EQ(displacementOf(*model), c.displacementIsBasePlusResponse ? sum(base, response) : filled(n, 0.5));
  EXPECT_EQ(node(2).oldKcalForce, c.keepsLiveForce ? Vector3d(-1.0f, 2.0f, -0.5f) : Vector3d());
}

// A continued push leaves the base alone, so repeated steps replace the response instead of piling
// it up. Only the release keeps the live force on the node.
INSTANTIATE_TEST_SUITE_P(States, PushStateStep,
                         ::testing::Values(StateCase{SimStateNewContact, SimStatePushing, true, true, false},
                                           StateCase{SimStatePushing, SimStatePushing, true, false, false},
                                           StateCase{SimStateReleased, SimStateIdle, true, false, true},
                                           StateCase{SimStateIdle, SimStateIdle, false, false, false}));

TEST_F(ForceResponse, NoStepWithoutALiveForceANetworkOrAKnownForm) {
  // Puts node 0 back into a push before the step, so a standstill can only come from the condition
  // under test and not from an idle node.
  const auto unchanged = [&] {
    node(0).simulationState = SimStatePushing;
    model->simulate();
    return displacementOf(*model) == filled(model->threeN, 0.0);
  };
  model->applyForce(newtons, 0);
  model->forceCoordIndex = -1;
  EXPECT_TRUE(unchanged());
  // Each condition is restored before the next is broken, so one guard at a time is tested. The
  // last call, with everything in order, does move the network and so shows that the set-up could
  // have moved it before.
  model->forceCoordIndex = 0;
  model->networkLoaded = false;
  EXPECT_TRUE(unchanged());
  model->networkLoaded = true;
  model->loadResult = LoadResultCancelled;
  EXPECT_TRUE(unchanged());
  model->loadResult = LoadResultResponseMatrix;
  EXPECT_FALSE(unchanged());
}

TEST_F(ForceResponse, NoStepWhileTheModeSetIsChanging) {
  model->applyForce(newtons, 1);
  node(1).simulationState = SimStatePushing;
  ASSERT_TRUE(model->setChangingSimMode(true));
  model->simulate();
  EXPECT_EQ(displacementOf(*model), filled(model->threeN, 0.0));
  EXPECT_TRUE(model->setChangingSimMode(false));
  // The skipped step left the push as it was, so the next one gives the full response without a
  // new applyForce.
  model->simulate();
  EXPECT_EQ(displacementOf(*model), expectedResponse(*model, live, 1, {}, true));
}

TEST_F(ForceResponse, ModalFormPushesThroughTheModelWideSelection) {
  useModalForm(LoadResultResponseMatrix, 3);
  model->applyForce(newtons, 4);
  node(4).simulationState = SimStatePushing;
  model->simulate();
  EXPECT_EQ(displacementOf(*model), expectedResponse(*model, live, 4, firstModes(3)));

  // The listed modes are passed in the same order to the reference, since a floating-point sum
  // compared exactly can depend on the order of its terms.
  const int listed[] = {4, 1};
  model->receiveNewModes(listed, 2);
  model->modeSelectState = SimModeSelected;
  // The node is still pushing, so the response of modes 4 and 1 replaces that of the first three
  // modes rather than adding to it.
  model->simulate();
  EXPECT_EQ(displacementOf(*model), expectedResponse(*model, live, 4, {4, 1}));
}

// Push, release and keep a force on node 2 with the current selection.
class KeptForce : public ForceResponse {
 protected:
  // Two steps are needed: the first takes the contact and makes it a push, the second turns the
  // release into a kept force and an idle node. The assertion at the end leaves only this helper,
  // so a calling test runs on after it fails.
  void pushAndKeep(int node, Vector3d force) {
    testnet::startPush(*model, node, force);
    model->simulate();
    testnet::release(*model, node);
    model->simulate();
    ASSERT_EQ(this->node(node).simulationState.load(), SimStateIdle);
  }
};

TEST_F(KeptForce, ReleaseKeepsTheLiveForceAndItsResponse) {
  pushAndKeep(2, newtons);
  EXPECT_EQ(node(2).oldKcalForce, Vector3d(-1.0f, 2.0f, -0.5f));
  // The node stores the kind of selection its force was kept with, and applyZeroForce reads it
  // back later.
  EXPECT_EQ(node(2).stateArray[0], SimModeMaximum);
  EXPECT_EQ(displacementOf(*model), expectedResponse(*model, live, 2, {}, true));
}

TEST_F(KeptForce, UndoOfTheMaximumKindInTheResponseMatrixFormGoesThroughY) {
  pushAndKeep(2, newtons);
  testconsole::capture();
  model->applyZeroForce(2);
  const std::string console = testconsole::captured();
  EXPECT_EQ(console, "removing force from simulation\n");
  // Exact zeros need the undo to subtract the very values the push added, from the base as well as
  // from the displacement; a remainder in the base would come back with the next push.
  EXPECT_EQ(displacementOf(*model), filled(model->threeN, 0.0));
  EXPECT_EQ(baseOf(*model), filled(model->threeN, 0.0));
  EXPECT_EQ(node(2).oldKcalForce, Vector3d());
  EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);
  EXPECT_FALSE(model->changingSimMode);
}

TEST_F(KeptForce, UndoOfTheMaximumKindInTheModalFormGoesThroughTheFirstNModes) {
  useModalForm(LoadResultModal, 5);
  model->modeSelectState = SimModeMaximum;
  pushAndKeep(2, newtons);
  ASSERT_EQ(displacementOf(*model), expectedResponse(*model, live, 2, firstModes(5)));
  // The model still selects five modes, so the different count shows that the undo goes by the
  // node's own record. The response of the fourth and fifth modes therefore remains.
  node(2).stateArray[1] = 3;  // kept with three modes

  testconsole::capture();
  model->applyZeroForce(2);
  EXPECT_EQ(testconsole::captured(), "first click in method 2 using modes 1-3on atom: 2\n");
  EXPECT_EQ(displacementOf(*model), sum(expectedResponse(*model, live, 2, firstModes(5)),
                                        expectedResponse(*model, live, 2, firstModes(3)), -1.0));
}

TEST_F(KeptForce, UndoEndsAPushButLeavesANewContactOrAReleaseForTheStep) {
  // New contact and release are states that simulate still has to act on: the first makes the base
  // take over the displacement, the second keeps the force. Setting them to idle here would lose
  // that work.
  const struct {
    int state;
    int after;
  } cases[] = {{SimStateIdle, SimStateIdle},
               {SimStatePushing, SimStateIdle},
               {SimStateNewContact, SimStateNewContact},
               {SimStateReleased, SimStateReleased}};
  testconsole::capture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    node(4).simulationState = c.state;
    model->applyZeroForce(4);
    EXPECT_EQ(node(4).simulationState.load(), c.after);
  }
  testconsole::captured();
}

TEST_F(KeptForce, UndoOfListedModesInTheResponseMatrixFormUsesTheNodesModes) {
  const int listed[] = {3, 0};
  model->receiveNewModes(listed, 2);
  model->modeSelectState = SimModeSelected;
  pushAndKeep(1, newtons);  // pushed through Y, kept with modes 3 and 0
  testconsole::capture();
  model->applyZeroForce(1);
  EXPECT_EQ(testconsole::captured(),
            "removing force from simulation\nfirst click in method 2 using modes 1-2\n");
  // What remains is the response through Y less the part carried by modes 3 and 0.
  EXPECT_EQ(displacementOf(*model), sum(expectedResponse(*model, live, 1, {}, true),
                                        expectedResponse(*model, live, 1, {3, 0}), -1.0));
}

TEST_F(KeptForce, ANodePushedAgainShowsOnlyItsNewForce) {
  useModalForm(LoadResultResponseMatrix, 4);
  pushAndKeep(3, newtons);
  const Vector3d second(-0.5f, 0.25f, 2.0f);
  const double secondLive[3] = {0.5, -0.25, -2.0};
  // Removing the first force must use the four modes stored with it, while the new one goes
  // through two. Using two for both would leave the third and fourth modes' share of the first
  // force behind.
  model->amountSelected = 2;  // the new push uses fewer modes than the kept one
  pushAndKeep(3, second);
  EXPECT_EQ(node(3).oldKcalForce, Vector3d(0.5f, -0.25f, -2.0f));
  EXPECT_EQ(node(3).stateArray[1], 2);
  EXPECT_EQ(displacementOf(*model), expectedResponse(*model, secondLive, 3, firstModes(2)));
}

TEST_F(KeptForce, InTheModalFormWithoutAMatrixAKeptForceCountsOnlyWithBothDeviceForces) {
  useModalForm(LoadResultModal, 5);
  pushAndKeep(3, newtons);
  // The device forces are gone, so the second push does not remove the
  // first one: both responses add up.
  node(3).setSelected(false);
  const Vector3d second(0.0f, 0.0f, 1.0f);
  const double secondLive[3] = {0.0, 0.0, -1.0};
  pushAndKeep(3, second);
  // The first response stays in the base, and the second is added on top of it.
  EXPECT_EQ(displacementOf(*model), sum(expectedResponse(*model, live, 3, firstModes(5)),
                                        expectedResponse(*model, secondLive, 3, firstModes(5))));
}

TEST_F(KeptForce, StoredSelectionsFromOutsideAreClampedWhenTheForceIsRemoved) {
  pushAndKeep(2, newtons);
  struct Stored {
    std::vector<int> state;
    std::vector<int> modesRemoved;
    bool viaMatrix;
  };
  // After the kind comes a count and, for listed modes, that many indices. The first case names 7,
  // 1, -3 and 4, of which only 1 and 4 lie in the range 0 to 4.
  const std::vector<Stored> cases = {
      {{SimModeSelected, 4, 7, 1, -3, 4}, {1, 4}, false},  // indices at or above M = 5 and below 0 dropped
      {{SimModeSelected, 40, 2}, {2}, false},       // a count beyond 20 reads 20 entries, not past the array
      {{SimModeSlider, 99}, firstModes(5), false},  // a count beyond M is M
      {{SimModeSlider, -4}, {}, false},
      {{9, 3}, {}, false},  // an unknown kind removes nothing
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.state[0] * 100 + c.state[1]);
    // The undo changes both the displacement and the kept force, so each case puts them back
    // before it starts.
    setArray(model->displacement.get(), expectedResponse(*model, live, 2, {}, true));
    node(2).oldKcalForce = Vector3d(-1.0f, 2.0f, -0.5f);
    // The -1 filling matters for the count of 40: the entries read after mode 2 are all below 0
    // and drop out, which leaves mode 2 alone.
    std::fill(node(2).stateArray, node(2).stateArray + SuperAtom::kStateArraySize, -1);
    std::copy(c.state.begin(), c.state.end(), node(2).stateArray);
    testconsole::capture();
    model->applyZeroForce(2);
    testconsole::captured();
    EXPECT_EQ(displacementOf(*model), sum(expectedResponse(*model, live, 2, {}, true),
                                          expectedResponse(*model, live, 2, c.modesRemoved), -1.0));
  }
}

// Releases that a plain store of the released state would lose.
TEST_F(KeptForce, AReleaseBeforeAnyStepTookTheContactWaitsForThatStep) {
  pushAndKeep(2, Vector3d(0.0f, 0.0f, 4.0f));
  testnet::startPush(*model, 2, newtons);
  testnet::release(*model, 2);
  EXPECT_EQ(node(2).simulationState.load(), SimStateNewContact);
  // This one step both takes the contact and carries out the release. The earlier force of (0, 0,
  // -4) has to go as well, since the result below holds the new response only.
  model->simulate();
  EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);
  EXPECT_EQ(node(2).oldKcalForce, Vector3d(-1.0f, 2.0f, -0.5f));
  EXPECT_EQ(displacementOf(*model), expectedResponse(*model, live, 2, {}, true));
}

TEST_F(KeptForce, AReleasedNodeKeepsItsForceWhenTheLiveForceMovesOnBeforeAStep) {
  testnet::startPush(*model, 2, newtons);
  model->simulate();
  testnet::release(*model, 2);
  // Starting a push on another node overwrites the live force, so node 2's force has to be stored
  // at this point, with no simulate call in between.
  testnet::startPush(*model, 4, Vector3d(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);
  EXPECT_EQ(node(2).oldKcalForce, Vector3d(-1.0f, 2.0f, -0.5f));

  // A contact no step took, released after the live force moved on, stays as
  // it was before the touch.
  testnet::startPush(*model, 1, newtons);
  testnet::release(*model, 1);
  testnet::startPush(*model, 3, newtons);
  EXPECT_EQ(node(1).simulationState.load(), SimStateIdle);
  EXPECT_EQ(node(1).oldKcalForce, Vector3d());
}

TEST_F(KeptForce, ANodeWithoutTheLiveForceHasNothingToKeepAtItsRelease) {
  pushAndKeep(2, newtons);
  // The live force now belongs to node 4. Releasing node 2 must not store (0, -1, 0) on it, so its
  // earlier kept force has to survive from each of the three states.
  model->applyForce(Vector3d(0.0f, 1.0f, 0.0f), 4);
  for (int state : {SimStateNewContact, SimStatePushing, SimStateIdle}) {
    node(2).simulationState = state;
    testnet::release(*model, 2);
    EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);
    EXPECT_EQ(node(2).oldKcalForce, Vector3d(-1.0f, 2.0f, -0.5f));
  }
}

// Passes that move nothing leave the nodes' copies alone; a zoom change
// still reaches them, and a copy the servo took from the set before the last
// move and wrote after that move's pass is put right by the pass after it.
TEST_F(ForceResponse, NodeCopiesCatchUpWithAZoomChangeAndAServoCopyOfAnOlderSet) {
  // Passes without any movement come first, so the zoom change below is the only thing left to
  // hand on.
  for (int pass = 0; pass < 3; ++pass) model->updateDeformables();
  model->setMyCurrentZoom(1.5f);
  model->updateDeformables();
  for (int i = 0; i < model->amountOfAtoms; ++i) EXPECT_EQ(node(i).camZoom, 1.5f);

  const Vector3d before = model->deformedPositions.at(2);
  setArray(model->displacement.get(), filled(model->threeN, 0.25));
  model->updateDeformables();
  // Plays the late servo write: the node gets the position from before the move, after the pass
  // that handled the move.
  node(2).deformedPosition = before;
  model->updateDeformables();
  // The displacement did not change before the last pass, so that pass must correct the stale copy
  // without a new move to prompt it.
  EXPECT_EQ(node(2).deformedPosition, node(2).localPosition + Vector3d(2.5f, 2.5f, 2.5f));
}

TEST_F(ForceResponse, UpdateDeformablesMovesEveryNodeByTenTimesItsDisplacement) {
  setArray(model->displacement.get(), filled(model->threeN, 0.25));
  model->setMyCurrentZoom(1.25f);
  model->updateDeformables();
  for (int i = 0; i < model->amountOfAtoms; ++i) {
    // A displacement of 0.25 on each axis shifts the node by 0.25 x 10 = 2.5. The shared set, the
    // node's copy and the getter must agree on the result.
    const Vector3d expected = node(i).localPosition + Vector3d(2.5f, 2.5f, 2.5f);
    EXPECT_EQ(model->deformedPositions.at(i), expected);
    EXPECT_EQ(node(i).deformedPosition, expected);
    EXPECT_EQ(node(i).camZoom, 1.25f);
    EXPECT_EQ(model->getDeformedPosition(i), expected);
  }
  std::vector<Vector3d> copy;
  // The vector starts out empty and comes back with one position per node.
  model->copyDeformedPositions(copy);
  EXPECT_EQ(copy.size(), 6u);
}

}  // namespace
