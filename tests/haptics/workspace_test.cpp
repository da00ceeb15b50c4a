#include <cmath>

#include "touch_fixture.h"

namespace touchtest {
namespace {

// Box after start-up: (-31, -21, -21, 31, 21, 21).
TEST_F(TouchTest, PushingBeyondAWallPansTheMoleculeWhileTranslationsAreOn) {
  device->setTranslates(true);
  toolAt(-41, 0, 0);  // 10 beyond x-min
  tick(1, false);
  EXPECT_NEAR(device->targetTranslation.x, 0.01, 1e-7);
  EXPECT_TRUE(device->wallFlags[2]);
  tick(1, false);
  EXPECT_NEAR(device->targetTranslation.x, 0.02, 1e-7);

  toolAt(0, 26, 0);  // 5 beyond y-max: the target moves the other way
  tick(1, false);
  EXPECT_FALSE(device->wallFlags[2]);
  EXPECT_TRUE(device->wallFlags[4]);
  EXPECT_NEAR(device->targetTranslation.y, -0.005, 1e-7);

  toolAt(0, 0, 0);
  tick(1, false);
  for (bool flag : device->wallFlags) EXPECT_FALSE(flag);
}

TEST_F(TouchTest, WithTranslationsOffNoWallIsPushed) {
  toolAt(-41, 30, -30);
  tick(3, false);
  for (bool flag : device->wallFlags) EXPECT_FALSE(flag);
  EXPECT_EQ(device->targetTranslation, Vector3d());
}

// The easing parameter grows by the step each tick, in float, until it
// reaches 1; then the translation snaps to its target: 11 ticks while
// panning is on. With it off the step is 0.0001 and the easing slow.
TEST_F(TouchTest, TheTranslationEasesToItsTarget) {
  toolAt(0, 0, 0);  // inside the box: no panning
  struct Case {
    bool translates;
    int fewestTicks;
    int mostTicks;
  };
  for (const Case c : {Case{true, 11, 11}, Case{false, 1000, 10001}}) {
    SCOPED_TRACE(c.translates);
    device->setTranslates(c.translates);
    device->setTranslationVector(0, 0, 0);
    device->scrollUp();
    int ticks = 0;
    while (device->translation.z != 20.1f && ticks < 20000) {
      tick(1, false);
      ++ticks;
    }
    EXPECT_GE(ticks, c.fewestTicks);
    EXPECT_LE(ticks, c.mostTicks);
    EXPECT_EQ(device->targetTranslation.z, 20.1f);
    EXPECT_EQ(device->moleculeMatrix[14], 20.1f);
  }
}

TEST_F(TouchTest, TheWorkspaceStartsAtHalfSizeAndGrowsAfterTheFirstEntry) {
  device->resetWorkspace();
  const double half[6] = {-15.5, -10.5, -10.5, 15.5, 10.5, 10.5};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(device->box[i], half[i], 1e-12);

  // No growth before the tool has been strictly inside.
  toolAt(15.5, 0, 0);
  tick(1, false);
  EXPECT_FALSE(device->getFirstEntry());
  device->growHapticWS(0.03f);
  EXPECT_NEAR(device->box[0], -15.5, 1e-12);

  toolAt(15.4, 0, 0);
  tick(1, false);
  EXPECT_TRUE(device->getFirstEntry());
  EXPECT_TRUE(device->firstEntry);
  // 80 frames a second give a step of 0.03: the 35th frame ends the growth.
  int frames = 0;
  while (device->wsGrowing && frames < 100) {
    device->growHapticWS(0.03f);
    ++frames;
  }
  EXPECT_EQ(frames, 35);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(device->box[i], device->fullBox[i], 1e-6);
}

TEST_F(TouchTest, TheCameraDistanceSetsTheDisplayZoom) {
  struct Case {
    float distance;
    float zoom;
  };
  for (const Case c : {Case{266, 1.0f}, Case{532, 1.0f}, Case{665, 1.25f}, Case{798, 1.5f}, Case{1000, 1.5f}}) {
    device->setCameraZoom(c.distance);
    EXPECT_EQ(device->getZoom(), c.zoom) << c.distance;
    EXPECT_EQ(model->currentZoom.load(), c.zoom) << c.distance;
  }
  // The contact sphere grows with it: 6 x 1.5 + 6.
  model->updateDeformables();
  toolAt(0, 0, 14.9);
  tick(1, false);
  EXPECT_TRUE(device->toolInContact);
}

TEST_F(TouchTest, ARotationDragStartsFromTheCurrentRotation) {
  device->mouseDownRotate(100, 100);
  device->updateMolecule();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(device->hapticsThisRot.M[i], device->hapticsLastRot.M[i]);

  device->updateMoleculePosition(200, 100);
  device->updateMolecule();
  const float turned = device->hapticsThisRot.M[0];
  EXPECT_LT(turned, 1.0f);

  // A new drag keeps the turn reached so far.
  device->mouseDownRotate(300, 300);
  device->updateMolecule();
  EXPECT_EQ(device->hapticsThisRot.M[0], turned);
  EXPECT_EQ(device->moleculeMatrix[0], turned);
}

TEST_F(TouchTest, TheRotateButtonTurnsTheMoleculeWhileTranslationsAreOn) {
  device->setTranslates(true);
  device->screenPos[0] = 320;
  device->screenPos[1] = 240;
  press(kRotateButton);
  tick(1, false);
  device->screenPos[0] = 420;
  tick(1, false);
  EXPECT_LT(device->moleculeMatrix[0], 1.0f);
  press(0);
  tick(1, false);
  const float kept = device->moleculeMatrix[0];
  device->screenPos[0] = 100;
  tick(1, false);
  EXPECT_EQ(device->moleculeMatrix[0], kept);
}

}  // namespace
}  // namespace touchtest
