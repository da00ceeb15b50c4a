/*
 * Drives the haptic device through start-up, ticking, stop and restart against the simulated
 * backend, and checks what it prints, maps and sends. Tests that count or place single ticks turn
 * manual stepping on and call step() themselves; the others let the servo loop run on its own and
 * poll until a condition holds. In both, the fixture's onTick hook and tick counter stand in for
 * the interaction logic, so a tick is observed from inside the servo callback.
 */
#include <GL/gl.h>

#include <array>
#include <chrono>
#include <optional>
#include <thread>
#include <string>

#include "../platform_hdal/hdal_fixture.h"
#include "platform/console/console.h"
#include "tests/support/console_capture.h"
#include "device_fixture.h"

namespace haptictest {
namespace {

using Point = std::array<double, 3>;

// Colour is switched off before the capture so the text can be compared exactly, and detection is
// reset afterwards for later tests. The text is the return value, so initHD's own result goes out
// through the reference.
std::string capturedInitHD(ProbedNovint& device, bool& result) {
  console::setColourEnabled(false);
  testconsole::capture();
  result = device.initHD();
  console::resetColourDetection();
  return testconsole::captured();
}

TEST_F(DeviceTest, WithoutADeviceStartUpSaysSoAndRegistersNothing) {
  hdal::sim::useBackend(hdal::sim::Backend::None);
  // Starts as true so that the check below can pass only if initHD really returned false.
  bool started = true;
  EXPECT_EQ(capturedInitHD(*device, started), "HDL ERROR\nNOT Using NOVINT Haptic Device\n\n");
  EXPECT_FALSE(started);
  EXPECT_FALSE(device->getUsingDevice());
  EXPECT_EQ(device->getDeviceParams().forceMax, 0.0f);

  // Servo operations outlive the device they were registered with, so a
  // callback left behind would run on the next device's ticks.
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  hdal::sim::setManualStepping(true);
  // Opens the device directly instead of through initHD, so a tick counted below could come only
  // from a callback the failed start-up had left registered.
  ASSERT_NE(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);
  hdlStart();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(hdal::sim::step());
  EXPECT_EQ(device->ticks, 0);
}

TEST_F(DeviceTest, StartUpScalesTheDeviceWorkspaceIntoBothBoxes) {
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  hdal::sim::setManualStepping(true);
  bool started = false;
  EXPECT_EQ(capturedInitHD(*device, started), "Using NOVINT Haptics Device\n\nHaptic Scale in novint: 6\n");
  ASSERT_TRUE(started);
  EXPECT_TRUE(device->getUsingDevice());

  // Lower corner first, then upper corner, each as x, y, z.
  const double expected[6] = {-31, -21, -21, 31, 21, 21};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(device->box[i], expected[i], 1e-12) << i;
    EXPECT_NEAR(device->fullBox[i], expected[i], 1e-12) << i;
  }

  const DeviceParameters p = device->getDeviceParams();
  EXPECT_EQ(p.stiffness, 0.9f);
  EXPECT_EQ(p.forceMax, 9.0f);
  EXPECT_EQ(p.spare1, 450.0f);
  EXPECT_EQ(p.spare2, 1.2f);
  EXPECT_EQ(p.deviceKind, 3);
  EXPECT_EQ(p.cameraYOffset, 0.0f);
  EXPECT_EQ(p.aveForce, 1.0f);
  EXPECT_EQ(device->getAveForce(), 1.0f);

  EXPECT_TRUE(glIsList(device->cornerList));
  EXPECT_TRUE(glIsList(device->edgeList));
}

// The device box (0.12 m a side) goes uniformly onto the application box
// (-60, -60, -60)..(60, 60, 90): 1000 units a metre, centre to (0, 0, 15).
TEST_F(DeviceTest, EachTickMapsTheToolIntoApplicationSpace) {
  startSteppedDevice();
  // Each axis is scaled by 1000 and then shifted by the box centre: x is 0.03 * 1000 = 30, and z
  // is 0.06 * 1000 + 15 = 75.
  hdal::sim::setToolPosition(0.03, -0.01, 0.06);
  ASSERT_TRUE(hdal::sim::step());
  EXPECT_EQ(device->ticks, 1);
  EXPECT_NEAR(device->appPos[0], 30.0, 1e-9);
  EXPECT_NEAR(device->appPos[1], -10.0, 1e-9);
  EXPECT_NEAR(device->appPos[2], 75.0, 1e-9);
}

TEST_F(DeviceTest, TheFirstTickOfARunningLoopAlreadySeesTheMapping) {
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  // Set before initHD because the loop runs freely here and may tick before initHD returns.
  hdal::sim::setToolPosition(0.03, 0.0, 0.0);
  std::optional<Point> firstTick;
  device->onTick = [&](ProbedNovint& d) {
    // Keeps only the first position, so later correct ticks can't hide a first one that ran before
    // the mapping was set.
    if (!firstTick) firstTick = Point{d.appPos[0], d.appPos[1], d.appPos[2]};
  };
  ASSERT_TRUE(device->initHD());
  ASSERT_TRUE(hdaltest::eventually([&] { return device->ticks > 0; }));
  // The counter rises before onTick runs, so the wait can end while firstTick is still being
  // written; the lock keeps this read apart from that write.
  MutexLock lock(device->tickMutex);
  ASSERT_TRUE(firstTick);
  EXPECT_NEAR((*firstTick)[0], 30.0, 1e-9);
  EXPECT_NEAR((*firstTick)[2], 15.0, 1e-9);
}

TEST_F(DeviceTest, StopAndStartKeepTheServoCallbackRegistered) {
  startSteppedDevice();
  ASSERT_TRUE(hdal::sim::step());

  console::setColourEnabled(false);
  testconsole::capture();
  device->stopSched();
  console::resetColourDetection();
  EXPECT_EQ(testconsole::captured(), "stopping novint\n");
  EXPECT_FALSE(hdal::sim::step());

  device->startSched();
  ASSERT_TRUE(hdal::sim::step());
  // One tick before the stop and one after the restart; the refused step between them adds none.
  EXPECT_EQ(device->ticks, 2);
  EXPECT_EQ(hdal::sim::lastForce(), (hdal::sim::Force{0.0, 0.0, 0.0}));
}

// A stopped loop sends nothing more, and the device keeps rendering the last
// force it was sent: the last tick before the stop must have sent zero.
TEST_F(DeviceTest, TheLastTickBeforeTheStopSendsZeroForce) {
  hdal::sim::useBackend(hdal::sim::Backend::Simulated);
  device->onTick = [](ProbedNovint& d) {
    d.deviceForce[0] = 1.0;
    d.deviceForce[1] = -2.0;
    d.deviceForce[2] = 0.5;
  };
  ASSERT_TRUE(device->initHD());
  const hdal::sim::Force pushing{1.0, -2.0, 0.5};
  // Waits until the pushing force has really been sent; without that, a zero at the end of the log
  // would prove nothing about the stop.
  ASSERT_TRUE(hdaltest::eventually([&] {
    const auto log = hdal::sim::forceLog();
    return !log.empty() && log.back() == pushing;
  }));
  device->stopSched();
  const auto log = hdal::sim::forceLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), (hdal::sim::Force{0.0, 0.0, 0.0}));
  EXPECT_EQ(hdal::sim::lastForce(), (hdal::sim::Force{0.0, 0.0, 0.0}));
  const std::uint64_t ticks = hdal::sim::tickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(hdal::sim::tickCount(), ticks) << "the loop stopped";

  // Started again, the ticks send the interaction's force once more.
  device->startSched();
  // onTick is still set and writes the same force on each tick, so the zero sent at the stop must
  // not persist.
  EXPECT_TRUE(hdaltest::eventually([&] { return hdal::sim::lastForce() == pushing; }));
}

}  // namespace
}  // namespace haptictest
