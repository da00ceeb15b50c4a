// Several threads at the layer while the servo thread ticks: registering and
// destroying operations, blocking on the loop, moving the stylus, and
// stopping and restarting the loop. Short; meant for ThreadSanitizer.
#include <atomic>
#include <thread>
#include <vector>

#include "../hdal_fixture.h"

namespace {

using hdaltest::CountingOp;
using hdaltest::FalconTest;

// Reads the stylus and sends a force, as the haptics callback does.
struct DeviceOp {
  std::atomic<int> runs{0};
  static int callback(void* self) {
    double position[3];
    int buttons;
    hdlToolPosition(position);
    hdlToolButtons(&buttons);
    const double force[3] = {position[0], position[1], double(buttons)};
    hdlSetToolForce(force);
    ++static_cast<DeviceOp*>(self)->runs;
    return HDL_SERVOOP_CONTINUE;
  }
};

struct OnceOp {
  static int callback(void*) { return HDL_SERVOOP_EXIT; }
};

TEST_F(FalconTest, ConcurrentUseWhileTheLoopTicks) {
  auto& device = makeOp<DeviceOp>();
  ASSERT_NE(hdlCreateServoOp(&DeviceOp::callback, &device, false), HDL_INVALID_HANDLE);
  hdlStart();
  std::atomic<bool> done{false};
  std::thread mover([&] {  // moves the stylus
    for (int i = 0; !done; ++i) {
      hdal::sim::setToolPosition(0.001 * (i % 50), 0.0, 0.0);
      hdal::sim::setButtons(i % 2 ? HDL_BUTTON_BIT0 : HDL_BUTTON_BIT2);
      (void)hdal::sim::lastForce();
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> threads;
  threads.emplace_back([&] {  // registers short-lived operations
    for (int i = 0; i < 40; ++i) {
      CountingOp op;
      const HDLOpHandle handle = hdlCreateServoOp(&CountingOp::callback, &op, false);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      hdlDestroyServoOp(handle);
    }
  });
  for (int waiter = 0; waiter < 2; ++waiter)
    threads.emplace_back([&] {  // waits for ticks, as the cursor drawing does
      for (int i = 0; i < 40; ++i) hdlCreateServoOp(&OnceOp::callback, nullptr, true);
    });
  threads.emplace_back([&] {  // stops and restarts the loop
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      hdlStop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      hdlStart();
    }
  });
  for (std::thread& thread : threads) thread.join();
  done = true;
  mover.join();
  hdlStop();
  EXPECT_GT(device.runs, 0);
  EXPECT_FALSE(hdal::sim::forceLog().empty());
}

}  // namespace
