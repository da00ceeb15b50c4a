#include <cmath>
#include <string>

#include "tests/support/console_capture.h"
#include "touch_fixture.h"

namespace touchtest {
namespace {

// The tool 12 above the anchor is 6 beyond the node's radius: m = 6 / 6 =
// 1 N, pulling the node toward the tool.
TEST_F(TouchTest, PullingDeformsTheModelAndTheHandFeelsTheReaction) {
  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 12);
  tick();
  EXPECT_TRUE(device->pulling);
  EXPECT_TRUE(node(2).selected);
  EXPECT_EQ(model->getContactList().size(), 1u);
  EXPECT_EQ(device->selectionStack.size(), 1u);
  EXPECT_EQ(node(2).hapticForce, Vector3d(0, 0, -1));
  EXPECT_EQ(node(2).simulationState.load(), SimStatePushing);

  const double live[3] = {0, 0, 1};
  EXPECT_EQ(displacementOf(*model), responseOf(*model, 2, live));
  // 0.5 A on the pulled node, 0.25 A on its neighbours, in scene units x 10.
  EXPECT_EQ(model->getDeformedPosition(2), Vector3d(0, 0, 5));
  EXPECT_EQ(model->getDeformedPosition(1), Vector3d(-25, 0, 2.5f));

  // The hand is drawn back toward the anchor with m newtons, filtered.
  EXPECT_NEAR(sentForce().z, -0.01, 1e-7);
  tick(1000, false);
  EXPECT_NEAR(sentForce().z, -1.0, 1e-4);
  EXPECT_NEAR(sentForce().x, 0.0, 1e-9);
}

TEST_F(TouchTest, ThePullForceStopsAtForceMax) {
  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 80);  // m = 74 / 6, above 9
  tick(1500);
  EXPECT_EQ(node(2).hapticForce, Vector3d(0, 0, -9));
  EXPECT_NEAR(sentForce().z, -9.0, 1e-4);
  for (const hdal::sim::Force& f : hdal::sim::forceLog()) EXPECT_LE(std::fabs(f[2]), 9.0 + 1e-9);
}

// A force scale of 2 doubles what the model receives, not what the hand
// feels.
TEST_F(TouchTest, TheForceScaleActsOnTheModelOnly) {
  device->addNewForceForEq(2.0f);
  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 12);
  tick(800);
  EXPECT_EQ(node(2).hapticForce, Vector3d(0, 0, -2));
  EXPECT_EQ(model->scaledForce[2], 2.0);
  EXPECT_NEAR(sentForce().z, -1.0, 1e-3);
}

TEST_F(TouchTest, LettingGoOfThePullButtonHoldsTheForceUntilTheNextPress) {
  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 12);
  tick(3);
  const std::vector<double> pulled = displacementOf(*model);
  // Both buttons at once count as letting go.
  press(kPullButton | kRotateButton);
  toolAt(0, 0, 20);
  tick(5);
  EXPECT_TRUE(device->waitRelease);
  EXPECT_TRUE(sentForce().isZero());
  EXPECT_EQ(displacementOf(*model), pulled);
  EXPECT_EQ(node(2).hapticForce, Vector3d(0, 0, -1));

  press(kPullButton);
  tick();
  EXPECT_FALSE(device->waitRelease);
  EXPECT_FALSE(device->pulling);
  // Still held, the button no longer pulls: the node is not idle.
  tick(3);
  EXPECT_EQ(node(2).hapticForce, Vector3d(0, 0, -1));
  EXPECT_TRUE(sentForce().isZero());
}

// The released force decays by 0.01 N a tick from its length and ends below
// 0.3 N, in float: 71 ticks from 1 N, 870 from 9 N.
TEST_F(TouchTest, AReleasedForceRampsDownAndLeavesTheNodeIdle) {
  struct Case {
    double pullHeight;
    int rampTicks;
  };
  for (const Case c : {Case{12.0, 71}, Case{70.0, 870}}) {
    SCOPED_TRACE(c.pullHeight);
    touchNode2();
    pullAndLeave(c.pullHeight);
    ASSERT_TRUE(device->releasing);
    int ticks = 0;
    float lastApplied = 0.0f;
    while (device->releasing && ticks < 2000) {
      lastApplied = device->releaseForce;
      tick();
      ++ticks;
      if (device->releasing) {
        EXPECT_EQ(node(2).simulationState.load(), SimStatePushing);
        EXPECT_NEAR(model->scaledForce[2], lastApplied, 1e-6);
      }
      ASSERT_TRUE(sentForce().isZero());  // the hand feels nothing meanwhile
    }
    EXPECT_EQ(ticks, c.rampTicks);
    EXPECT_NEAR(lastApplied, 0.3, 0.01);
    EXPECT_EQ(device->currentAtom, nullptr);
    EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);
    EXPECT_FALSE(node(2).selected);
    EXPECT_TRUE(node(2).savedForce.isZero());
    EXPECT_TRUE(node(2).oldKcalForce.isZero());
    EXPECT_TRUE(model->getContactList().empty());
    // The node is back where it started: the last ramp step is gone too.
    for (double d : displacementOf(*model)) ASSERT_NEAR(d, 0.0, 1e-6);
    EXPECT_EQ(model->getDeformedPosition(2), Vector3d(0, 0, 0));
  }
}

// A kept force elsewhere stays in the displacement after another node's pull
// has been released and has ramped down; nothing of the pull is left.
TEST_F(TouchTest, AfterARampOnlyTheKeptForcesRemain) {
  const int keptSelection[SuperAtom::kStateArraySize] = {SimModeMaximum};
  model->keepForceOnNode(4, Vector3d(0, 1, 0), keptSelection);
  const double kept[3] = {0, 1, 0};
  const std::vector<double> keptAlone = responseOf(*model, 4, kept);
  touchNode2();
  pullAndLeave(30.0);
  while (device->releasing) tick();
  const std::vector<double> after = displacementOf(*model);
  for (std::size_t j = 0; j < after.size(); ++j) ASSERT_NEAR(after[j], keptAlone[j], 1e-6) << j;
}

TEST_F(TouchTest, WithSaveForcesALeftNodeKeepsItsForceAndUndoTakesItOff) {
  device->setSaveForces(true);
  touchNode2();
  pullAndLeave(12.0);
  EXPECT_FALSE(device->releasing);
  EXPECT_EQ(device->currentAtom, nullptr);
  EXPECT_TRUE(model->listNeedsUpdate);
  tick(3);
  const double kept[3] = {0, 0, 1};
  EXPECT_EQ(displacementOf(*model), responseOf(*model, 2, kept));
  EXPECT_EQ(node(2).oldKcalForce, Vector3d(0, 0, 1));
  EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);

  testconsole::capture();
  EXPECT_TRUE(device->popLastSelectionFromStack());
  const std::string printed = testconsole::captured();
  EXPECT_NE(printed.find("removing: 2\n"), std::string::npos);
  tick();
  for (double d : displacementOf(*model)) EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(model->getContactList().empty());
  EXPECT_FALSE(device->popLastSelectionFromStack());
}

TEST_F(TouchTest, TheReleaseHandsTheModelsModeSelectionToTheNode) {
  model->modeSelectState = SimModeSlider;
  model->amountSelected = 4;
  touchNode2();
  testconsole::capture();
  pullAndLeave(12.0);
  const std::string printed = testconsole::captured();
  EXPECT_NE(printed.find("setting amount of modes in atom: 4atom: 2\n"), std::string::npos);
  EXPECT_EQ(node(2).stateArray[0], SimModeSlider);
  EXPECT_EQ(node(2).stateArray[1], 4);
}

}  // namespace
}  // namespace touchtest
