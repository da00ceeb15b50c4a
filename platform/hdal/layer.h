#pragma once
// The layer behind the device operations: which device is open and current,
// and its servo loop. One per process; the servo loop stops when it ends.
#include <atomic>
#include <mutex>
#include <optional>

#include "platform/hdal/device_config.h"
#include "platform/hdal/hdl.h"
#include "platform/hdal/pointer_device.h"
#include "platform/hdal/servo_loop.h"
#include "platform/hdal/simulated_falcon.h"

namespace hdal {

class Layer {
 public:
  static Layer& instance();

  HDLError openDevice(const char* name, HDLDeviceHandle& handle);
  HDLError closeDevice(HDLDeviceHandle handle);
  HDLError makeCurrent(HDLDeviceHandle handle);
  // Null when no device is open and current.
  SimulatedFalcon* currentDevice();
  // The open, current device is the pointer-driven one.
  bool pointerActive() const { return open_ && current_ && pointerOpen_; }
  PointerSlot& pointer() { return pointer_; }

  HDLError start();
  void stop();
  HDLError createServoOp(HDLServoOp callback, void* userData, bool blocking, HDLOpHandle& handle);
  HDLError destroyServoOp(HDLOpHandle handle);

  // For the test interface.
  void overrideBackend(Backend backend);
  void reset();
  ServoLoop& loop() { return loop_; }
  SimulatedFalcon& falcon() { return falcon_; }

 private:
  static constexpr HDLDeviceHandle kFalconHandle = 0;

  std::mutex mutex_;  // opening, closing and the backend override
  std::optional<Backend> backendOverride_;
  std::atomic<bool> open_{false};
  std::atomic<bool> current_{false};
  std::atomic<bool> pointerOpen_{false};
  PointerSlot pointer_;
  // The loop is declared last so that it stops before the device goes.
  SimulatedFalcon falcon_;
  ServoLoop loop_{falcon_};
};

}  // namespace hdal
