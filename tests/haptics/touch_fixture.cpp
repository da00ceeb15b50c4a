/*
 * Brings the simulated device, the model and the probe up in a fixed order, then drives contact
 * scenarios by placing the tool, setting buttons and stepping. The device holds a raw pointer to
 * the model, so teardown destroys the device first.
 */
#include "touch_fixture.h"

namespace touchtest {

void TouchTest::SetUp() {
  GLContextTest::SetUp();
  // A skip raised in the base only ends the base's own SetUp, so it has to be tested for here.
  if (IsSkipped()) return;
  hdal::sim::reset();
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  hdal::sim::setManualStepping(true);
  model = makeTouchModel();
  device = std::make_unique<TouchNovint>(noAtoms);
  ASSERT_TRUE(device->initHD());
  device->addElasticNetworkInfo(model.get());
  device->setCameraZoom(266.0f);
  device->setReconfiguringMolecule(1);
  model->updateDeformables();
  toolAt(0, 0, 40);
}

void TouchTest::TearDown() {
  device.reset();
  hdal::sim::reset();
  hdal::sim::setManualStepping(false);
  model.reset();
}

void TouchTest::toolAt(double x, double y, double z) {
  // Scene units become metres about the box centre: z = 40 gives (40 - 15) / 1000 = 0.025.
  hdal::sim::setToolPosition(x / 1000.0, y / 1000.0, (z - 15.0) / 1000.0);
}

void TouchTest::press(int rawButtons) { hdal::sim::setButtons(rawButtons); }

void TouchTest::tick(int n, bool simulate) {
  for (int i = 0; i < n; ++i) {
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(hdal::sim::step());
    if (simulate) simulationPass(*model);
  }
}

Vector3d TouchTest::sentForce() {
  const hdal::sim::Force f = hdal::sim::lastForce();
  return Vector3d(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]));
}

void TouchTest::touchNode2() {
  toolAt(0, 0, 30);
  tick();
  toolAt(0, 0, 11);
  tick();
  ASSERT_TRUE(device->toolInContact);
  ASSERT_EQ(device->currentAtom, &node(2));
}

void TouchTest::pullAndLeave(double z, int pullTicks) {
  press(kPullButton);
  toolAt(0, 0, z);
  tick(pullTicks);
  press(0);
  tick();
  ASSERT_TRUE(device->waitRelease);
  press(kPullButton);
  tick();
  press(0);
  toolAt(0, 0, 85);
  tick();
  ASSERT_FALSE(device->toolInContact);
}

}  // namespace touchtest
