/*
 * Maps the device operations onto one simulated device and its servo loop, answering with error
 * codes. A device must be open before the loop can start or an operation can be added; closing
 * stops the loop but leaves its operations registered. Opening, closing and the backend override
 * take the mutex, while the calls servo operations need read only atomic flags.
 */
#include "platform/hdal/layer.h"

#include <string_view>

namespace hdal {

Layer& Layer::instance() {
  static Layer layer;
  return layer;
}

HDLError Layer::openDevice(const char* name, HDLDeviceHandle& handle) {
  handle = HDL_INVALID_HANDLE;
  std::lock_guard<std::mutex> lock(mutex_);
  const Backend backend = backendOverride_.value_or(backendFromEnvironment());
  if (backend == Backend::None) return HDL_ERROR_INIT_FAILED;
  if (name != nullptr && std::string_view(name) != "DEFAULT") return HDL_ERROR_INIT_FAILED;
  if (open_) return HDL_ERROR_INIT_FAILED;  // the one device is taken
  // The device is prepared before open_ is set, so currentDevice never hands out one that is still
  // being set up.
  falcon_.restart();
  pointerOpen_ = backend == Backend::Pointer;
  falcon_.followPointer(pointerOpen_ ? &pointer_ : nullptr);
  // The slot's sample replaces the trajectory's in beforeRun, so a file is read only without the
  // pointer.
  if (const auto path = trajectoryFromEnvironment(); path && !pointerOpen_)
    falcon_.followTrajectory(Trajectory::read(*path));
  open_ = true;
  current_ = true;
  handle = kFalconHandle;
  return HDL_NO_ERROR;
}

HDLError Layer::closeDevice(HDLDeviceHandle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_ || handle != kFalconHandle) return HDL_ERROR_INVALID_HANDLE;
  // This may join the servo thread while mutex_ is held; a callback that calls currentDevice can
  // still finish, because that takes no lock.
  loop_.stop();
  open_ = false;
  current_ = false;
  pointerOpen_ = false;
  return HDL_NO_ERROR;
}

HDLError Layer::makeCurrent(HDLDeviceHandle handle) {
  if (!open_ || handle != kFalconHandle) return HDL_ERROR_INVALID_HANDLE;
  current_ = true;
  return HDL_NO_ERROR;
}

SimulatedFalcon* Layer::currentDevice() { return open_ && current_ ? &falcon_ : nullptr; }

HDLError Layer::start() {
  if (!open_) return HDL_ERROR_NO_DEVICE;
  loop_.start();
  return HDL_NO_ERROR;
}

void Layer::stop() { loop_.stop(); }

HDLError Layer::createServoOp(HDLServoOp callback, void* userData, bool blocking,
                              HDLOpHandle& handle) {
  handle = HDL_INVALID_HANDLE;
  if (!open_) return HDL_ERROR_NO_DEVICE;
  if (callback == nullptr) return HDL_ERROR_INVALID_ARGUMENT;
  handle = loop_.add(callback, userData, blocking);
  return HDL_NO_ERROR;
}

HDLError Layer::destroyServoOp(HDLOpHandle handle) {
  if (handle < 0) return HDL_ERROR_INVALID_HANDLE;
  loop_.remove(handle);
  return HDL_NO_ERROR;
}

void Layer::overrideBackend(Backend backend) {
  std::lock_guard<std::mutex> lock(mutex_);
  backendOverride_ = backend;
}

void Layer::reset() {
  // Called from outside a servo operation, this joins the servo thread first, so no tick samples
  // the slot or the device while they are put back.
  loop_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  backendOverride_.reset();
  open_ = false;
  current_ = false;
  pointerOpen_ = false;
  const double rest[3] = {0.0, 0.0, 0.0};
  pointer_.write(rest, 0);
  falcon_.clear();
}

}  // namespace hdal
