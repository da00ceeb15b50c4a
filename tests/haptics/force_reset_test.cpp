#include "touch_fixture.h"

namespace touchtest {
namespace {

void expectAtRest(const ElasticNetworkModel& model) {
  for (double d : displacementOf(model)) EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(model.getContactList().empty());
}

// "Clear All Forces" while the tool pulls: the tick after it must not use
// the atom the reset took, and the pull that goes on starts afresh.
TEST_F(TouchTest, ClearingAllForcesDuringAPullLetsTheTickGoOn) {
  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 11);
  tick(5);
  ASSERT_TRUE(device->pulling);
  device->resetAllForces();
  EXPECT_EQ(device->currentAtom, nullptr);
  EXPECT_TRUE(device->toolInContact);  // the reset leaves the contact flags
  expectAtRest(*model);
  EXPECT_EQ(node(2).simulationState.load(), SimStateIdle);

  tick();  // lets the lost contact go and finds the node again
  EXPECT_EQ(device->currentAtom, &node(2));
  EXPECT_TRUE(sentForce().isZero());
  tick(2);
  // The new pull stands alone: nothing of the cleared one comes back.
  const double live[3] = {model->scaledForce[0], model->scaledForce[1], model->scaledForce[2]};
  EXPECT_GT(live[2], 0.0);
  EXPECT_EQ(displacementOf(*model), responseOf(*model, 2, live));
}

TEST_F(TouchTest, ClearingAllForcesDuringAReleaseRampEndsTheRamp) {
  touchNode2();
  pullAndLeave(12.0);
  tick(10);
  ASSERT_TRUE(device->releasing);
  device->resetAllForces();
  EXPECT_FALSE(device->releasing);
  tick(3);
  EXPECT_FALSE(device->releasing);
  EXPECT_TRUE(sentForce().isZero());
  expectAtRest(*model);
}

// A force kept on a node (save-forces mode) goes with the reset, so pushing
// that node again, or undoing its grab, takes nothing more off the
// structure.
TEST_F(TouchTest, AForceKeptBeforeTheResetIsGoneAfterIt) {
  device->setSaveForces(true);
  touchNode2();
  pullAndLeave(12.0);
  tick(2);
  ASSERT_EQ(node(2).oldKcalForce, Vector3d(0, 0, 1));
  device->resetAllForces();
  expectAtRest(*model);
  EXPECT_TRUE(node(2).oldKcalForce.isZero());
  EXPECT_TRUE(device->popLastSelectionFromStack());
  tick();
  expectAtRest(*model);

  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 12);
  tick(2);
  const double live[3] = {0, 0, 1};
  EXPECT_EQ(displacementOf(*model), responseOf(*model, 2, live));
}

// Each axis of a saved force steps by 0.005 x |s|^2 against its own sign;
// an axis without force does not step, whatever the node before it had.
TEST_F(TouchTest, TheResetDecaysEachAxisByItsOwnSign) {
  node(0).savedForce = Vector3d(1, -1, 0);
  node(1).savedForce = Vector3d(0, 0, 1);
  node(3).savedForce = Vector3d(0.1f, 0, 0);  // |s|^2 below 0.3: cleared
  device->resetAllForces();
  EXPECT_EQ(node(0).savedForce, Vector3d(0.99f, -0.99f, 0));
  EXPECT_EQ(node(0).forceMagnitude, 2.0f);
  EXPECT_EQ(node(1).savedForce, Vector3d(0, 0, 0.995f));
  EXPECT_EQ(node(1).hapticForce, Vector3d(0, 0, 0.995f));
  EXPECT_TRUE(node(3).savedForce.isZero());
  EXPECT_TRUE(node(3).appliedForce.isZero());
  EXPECT_EQ(node(3).forceMagnitude, 0.0f);
  expectAtRest(*model);
}

}  // namespace
}  // namespace touchtest
