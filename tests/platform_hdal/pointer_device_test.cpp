// The pointer-driven Falcon: what the window puts into the slot is what the
// next tick samples, and only the pointer device follows it.
#include "hdal_fixture.h"
#include "platform/hdal/pointer_device.h"

namespace {

using hdaltest::LayerTest;

// Reads position and buttons from inside a tick. Returning HDL_SERVOOP_EXIT ends the operation
// after one run, so the tests can keep it on the stack.
struct SampleOp {
  double position[3] = {};
  int buttons = -1;
  static int callback(void* self) {
    auto& op = *static_cast<SampleOp*>(self);
    hdlToolPosition(op.position);
    hdlToolButtons(&op.buttons);
    return HDL_SERVOOP_EXIT;
  }
};

TEST_F(LayerTest, ThePointerDeviceSamplesTheSlotAtTheNextTickAndHasTheFalconsWorkspace) {
  hdal::sim::useBackend(hdal::sim::Backend::Pointer);
  const HDLDeviceHandle handle = hdlInitNamedDevice("DEFAULT", nullptr);
  ASSERT_NE(handle, HDL_INVALID_HANDLE);
  EXPECT_TRUE(hdal::pointer::active());
  double box[6];
  hdlDeviceWorkspace(box);
  EXPECT_EQ(box[0], -0.06);
  EXPECT_EQ(box[5], 0.06);

  hdal::sim::setManualStepping(true);
  hdlStart();
  // The z of -0.3 lies outside the box's -0.06 to 0.06 and must arrive unclamped.
  const double where[3] = {0.01, -0.02, -0.3};  // beyond the workspace: the pointer reaches what it shows
  hdal::pointer::setStylus(where, HDL_BUTTON_BIT2);
  SampleOp op;
  hdlCreateServoOp(&SampleOp::callback, &op, false);
  ASSERT_TRUE(hdal::sim::step());
  EXPECT_EQ(op.position[0], 0.01);
  EXPECT_EQ(op.position[1], -0.02);
  EXPECT_EQ(op.position[2], -0.3);
  EXPECT_EQ(op.buttons, HDL_BUTTON_BIT2);
  const double force[3] = {1.0, 2.0, 3.0};
  hdlSetToolForce(force);
  // No step lies between the two calls: hdlSetToolForce updates the last force at once, even
  // outside a servo callback.
  EXPECT_EQ(hdal::sim::lastForce()[2], 3.0) << "the force sent is recorded as for the simulated Falcon";

  hdlUninitDevice(handle);
  EXPECT_FALSE(hdal::pointer::active());
}

TEST_F(LayerTest, OnlyThePointerDeviceFollowsTheSlot) {
  // With Simulated the callback runs and reads the device's own position. With None no device
  // opens and the callback never runs, so op keeps its initial 0.0 and -1. The checks hold for
  // both, which is why the result of step() is not asserted.
  for (const auto backend : {hdal::sim::Backend::Simulated, hdal::sim::Backend::None}) {
    hdal::sim::useBackend(backend);
    hdlInitNamedDevice("DEFAULT", nullptr);
    EXPECT_FALSE(hdal::pointer::active());
    hdal::sim::setManualStepping(true);
    hdlStart();
    const double where[3] = {0.01, 0.01, 0.01};
    hdal::pointer::setStylus(where, 4);
    SampleOp op;
    hdlCreateServoOp(&SampleOp::callback, &op, false);
    hdal::sim::step();
    EXPECT_EQ(op.position[0], 0.0);
    EXPECT_NE(op.buttons, 4);
    hdal::sim::reset();
  }
}

}  // namespace
