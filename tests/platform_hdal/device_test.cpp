/*
 * Opens, steps and closes the haptic layer through its hdl calls and checks what comes back: which
 * backend an open picks, which error code a thread reads, and what a servo tick samples and logs.
 * The LayerTest cases begin with nothing open and choose a backend themselves, while the
 * FalconTest cases begin with the simulated Falcon open in handle. Cases that count ticks switch
 * to manual stepping, so that a tick comes from hdal::sim::step(); the closing test lets the loop
 * run freely and has to poll.
 */
#include <array>
#include <string>
#include <thread>

#include "tests/support/console_capture.h"
#include "hdal_fixture.h"

namespace {

using hdaltest::CountingOp;
using hdaltest::FalconTest;
using hdaltest::LayerTest;
using hdaltest::ScopedEnv;

TEST_F(LayerTest, WithoutADeviceNothingOpensAndNothingRuns) {
  EXPECT_EQ(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);
  EXPECT_EQ(hdlGetError(), HDL_ERROR_INIT_FAILED);

  hdlStart();
  EXPECT_NE(hdlGetError(), HDL_NO_ERROR);
  CountingOp op;
  EXPECT_EQ(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  EXPECT_EQ(hdlCreateServoOp(&CountingOp::callback, &op, true), HDL_INVALID_HANDLE);
  // Gives a loop that had started after all the time to tick, so that the zero counts below mean
  // something.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(op.runs, 0);
  EXPECT_EQ(hdal::sim::tickCount(), 0u);

  // Starts at 7 so that the 0.0 below must come from the call, which writes its output even when
  // it reports an error.
  double position[3] = {7, 7, 7};
  hdlToolPosition(position);
  EXPECT_EQ(hdlGetError(), HDL_ERROR_NO_DEVICE);
  EXPECT_EQ(position[0], 0.0);
}

TEST_F(LayerTest, EnvironmentChoosesTheBackend) {
  struct Case {
    const char* value;
    bool opens;
    bool warns;
  };
  // Unset, the pointer-driven Falcon opens: a user without a device can
  // still touch and pull.
  for (const Case& c : {Case{nullptr, true, false}, Case{"", true, false}, Case{"pointer", true, false},
                        Case{"none", false, false}, Case{"simulated", true, false}, Case{"falcon", false, true}}) {
    const std::string label = c.value ? c.value : "(unset)";
    ScopedEnv env("HDAL_DEVICE", c.value);
    testconsole::capture();
    const HDLDeviceHandle handle = hdlInitNamedDevice("DEFAULT", nullptr);
    const std::string out = testconsole::captured();
    EXPECT_EQ(handle != HDL_INVALID_HANDLE, c.opens) << label;
    EXPECT_EQ(out.find("HDAL_DEVICE=falcon") != std::string::npos, c.warns) << label << ": " << out;
    // Closes the device this case may have opened; a second open would otherwise be refused and
    // the next case would fail.
    hdal::sim::reset();
  }
}

TEST_F(LayerTest, TestChoiceOverridesTheEnvironmentUntilReset) {
  ScopedEnv env("HDAL_DEVICE", "simulated");
  // The environment alone would open a device here, so the failed open shows that the test's
  // choice wins. After reset() the same variable counts again.
  hdal::sim::useBackend(hdal::sim::Backend::None);
  EXPECT_EQ(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);
  hdal::sim::reset();
  EXPECT_NE(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);
}

TEST_F(LayerTest, OnlyTheDefaultDeviceOpensAndOnlyOnce) {
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  EXPECT_EQ(hdlInitNamedDevice("SOMETHING", nullptr), HDL_INVALID_HANDLE);
  // A null name opens the default device, just as "DEFAULT" does.
  const HDLDeviceHandle handle = hdlInitNamedDevice(nullptr, nullptr);
  ASSERT_NE(handle, HDL_INVALID_HANDLE);
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  EXPECT_EQ(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);

  hdlUninitDevice(handle);
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  hdlUninitDevice(handle);
  EXPECT_EQ(hdlGetError(), HDL_ERROR_INVALID_HANDLE);
  EXPECT_NE(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);
}

TEST_F(FalconTest, ErrorCodesBelongToTheCallingThread) {
  hdlMakeCurrent(handle + 1);
  EXPECT_EQ(hdlGetError(), HDL_ERROR_INVALID_HANDLE);
  // No error code is expected to be -1, so HDL_NO_ERROR below must have been read inside the new
  // thread.
  HDLError seenElsewhere = -1;
  std::thread([&] {
    int buttons = 0;
    hdlToolButtons(&buttons);
    seenElsewhere = hdlGetError();
  }).join();
  EXPECT_EQ(seenElsewhere, HDL_NO_ERROR);
  // The code was already read once above and is still there: reading does not clear it, but the
  // successful hdlMakeCurrent that follows does.
  EXPECT_EQ(hdlGetError(), HDL_ERROR_INVALID_HANDLE);
  hdlMakeCurrent(handle);
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  hdlToolPosition(nullptr);
  EXPECT_EQ(hdlGetError(), HDL_ERROR_INVALID_ARGUMENT);
}

TEST_F(FalconTest, WorkspaceIsTheFalconsBoxAndTheDeviceIsCalibrated) {
  double box[6] = {};
  hdlDeviceWorkspace(box);
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  // The three minima come first, then the three maxima.
  const double expected[6] = {-0.06, -0.06, -0.06, 0.06, 0.06, 0.06};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(box[i], expected[i]) << i;
  EXPECT_EQ(hdlGetState() & HDL_NOT_CALIBRATED, 0);
}

TEST_F(FalconTest, InputsAreSampledAtTheStartOfATick) {
  stepByHand();
  hdal::sim::setToolPosition(0.01, -0.02, 0.03);
  double position[3];
  hdlToolPosition(position);
  EXPECT_EQ(position[0], 0.0) << "visible only from the next tick on";
  ASSERT_TRUE(hdal::sim::step());
  hdlToolPosition(position);
  EXPECT_EQ((std::array<double, 3>{position[0], position[1], position[2]}),
            (std::array<double, 3>{0.01, -0.02, 0.03}));
}

TEST_F(FalconTest, ButtonsReportTheirBitValues) {
  stepByHand();
  for (int held : {0, HDL_BUTTON_BIT0, HDL_BUTTON_BIT2, HDL_BUTTON_BIT0 | HDL_BUTTON_BIT2}) {
    hdal::sim::setButtons(held);
    ASSERT_TRUE(hdal::sim::step());
    int buttons = -1;
    hdlToolButtons(&buttons);
    EXPECT_EQ(buttons, held);
  }
  // The loop uses the same constants on both sides, so these lines pin the numbers: both buttons
  // held read as 1 | 4 = 5.
  EXPECT_EQ(HDL_BUTTON_BIT0, 1);
  EXPECT_EQ(HDL_BUTTON_BIT2, 4);
}

// Sends a force that names the tick it was sent in, on every other tick.
struct ForceOp {
  int run = 0;
  static int callback(void* self) {
    auto& op = *static_cast<ForceOp*>(self);
    if (op.run % 2 == 0) {
      const double force[3] = {double(op.run), 1.0, -1.0};
      hdlSetToolForce(force);
    }
    ++op.run;
    return HDL_SERVOOP_CONTINUE;
  }
};

TEST_F(FalconTest, TheForceInEffectIsLoggedEveryTick) {
  stepByHand();
  auto& op = makeOp<ForceOp>();
  ASSERT_NE(hdlCreateServoOp(&ForceOp::callback, &op, false), HDL_INVALID_HANDLE);
  // The callback sees run = 0 to 4 and sends x = 0, 2 and 4 on the even runs. Entry 0 of the log
  // already holds y = 1, so a tick's entry includes the force its own callback sent.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(hdal::sim::step());
  const std::vector<hdal::sim::Force> log = hdal::sim::forceLog();
  ASSERT_EQ(log.size(), 5u);
  // A force stays until the next call, so odd ticks repeat the even ones.
  const double expectedX[5] = {0, 0, 2, 2, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(log[i], (hdal::sim::Force{expectedX[i], 1.0, -1.0})) << i;
  EXPECT_EQ(hdal::sim::lastForce(), (hdal::sim::Force{4.0, 1.0, -1.0}));
}

TEST_F(FalconTest, ClosingTheDeviceStopsTheLoop) {
  auto& op = makeOp<CountingOp>();
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  hdlStart();
  // Without a first run before the close, the unchanged count below would prove nothing.
  ASSERT_TRUE(hdaltest::eventually([&] { return op.runs > 0; }));
  hdlUninitDevice(handle);
  const int runs = op.runs;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(op.runs, runs);
  hdlStart();
  EXPECT_EQ(hdlGetError(), HDL_ERROR_NO_DEVICE);
}

}  // namespace
