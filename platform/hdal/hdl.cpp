/*
 * Implements the C interface as thin wrappers: calls about devices, the servo loop and its
 * operations go to the one hdal::Layer, and the outcome is stored as the calling thread's error
 * code. The functions that read or drive the device fetch it through device(), which stores that
 * code itself. Null data pointers are turned away before the device is looked up.
 */
#include "platform/hdal/hdl.h"

#include <algorithm>

#include "platform/hdal/layer.h"
#include "platform/hdal/workspace_transform.h"

namespace {

thread_local HDLError lastError = HDL_NO_ERROR;

// Success overwrites an earlier failure, so a caller has to read the code before its next
// operation on the same thread.
void report(HDLError error) { lastError = error; }

hdal::Layer& layer() { return hdal::Layer::instance(); }

// The current device, or null with HDL_ERROR_NO_DEVICE reported.
hdal::SimulatedFalcon* device() {
  hdal::SimulatedFalcon* falcon = layer().currentDevice();
  report(falcon ? HDL_NO_ERROR : HDL_ERROR_NO_DEVICE);
  return falcon;
}

}  // namespace

extern "C" {

HDLDeviceHandle hdlInitNamedDevice(const char* deviceName, const char* /*configPath*/) {
  HDLDeviceHandle handle = HDL_INVALID_HANDLE;
  report(layer().openDevice(deviceName, handle));
  return handle;
}

HDLError hdlGetError() { return lastError; }

void hdlStart() { report(layer().start()); }

void hdlStop() {
  // Stopping needs no open device and returns no failure to pass on, so the code is success either
  // way.
  layer().stop();
  report(HDL_NO_ERROR);
}

HDLOpHandle hdlCreateServoOp(HDLServoOp callback, void* userData, bool blocking) {
  HDLOpHandle handle = HDL_INVALID_HANDLE;
  // Reported after a blocking run, whose callback may have left other codes.
  report(layer().createServoOp(callback, userData, blocking, handle));
  return handle;
}

void hdlDestroyServoOp(HDLOpHandle op) { report(layer().destroyServoOp(op)); }

void hdlMakeCurrent(HDLDeviceHandle deviceHandle) { report(layer().makeCurrent(deviceHandle)); }

void hdlDeviceWorkspace(double workspace[6]) {
  if (workspace == nullptr) return report(HDL_ERROR_INVALID_ARGUMENT);
  // The box is the same for every Falcon, but the device is still looked up so that a missing one
  // is reported; the caller then gets six zeros.
  if (device())
    hdal::SimulatedFalcon::workspace(workspace);
  else
    std::fill(workspace, workspace + 6, 0.0);
}

void hdluGenerateHapticToAppWorkspaceTransform(const double deviceWorkspace[6],
                                               const double appWorkspace[6], bool useUniformScale,
                                               double transform[16]) {
  if (deviceWorkspace == nullptr || appWorkspace == nullptr || transform == nullptr)
    return report(HDL_ERROR_INVALID_ARGUMENT);
  const bool mapped =
      hdal::hapticToAppTransform(deviceWorkspace, appWorkspace, useUniformScale, transform);
  report(mapped ? HDL_NO_ERROR : HDL_ERROR_INVALID_ARGUMENT);
}

void hdlToolPosition(double position[3]) {
  if (position == nullptr) return report(HDL_ERROR_INVALID_ARGUMENT);
  hdal::Vector sampled{};
  // Without a device the zeros stay, so only the error code tells a stylus at the origin from a
  // missing device.
  if (hdal::SimulatedFalcon* falcon = device()) sampled = falcon->toolPosition();
  for (int axis = 0; axis < 3; ++axis) position[axis] = sampled[axis];
}

void hdlToolButtons(int* buttons) {
  if (buttons == nullptr) return report(HDL_ERROR_INVALID_ARGUMENT);
  hdal::SimulatedFalcon* falcon = device();
  *buttons = falcon ? falcon->buttons() : 0;
}

void hdlSetToolForce(const double force[3]) {
  if (force == nullptr) return report(HDL_ERROR_INVALID_ARGUMENT);
  if (hdal::SimulatedFalcon* falcon = device()) falcon->setForce({force[0], force[1], force[2]});
}

int hdlGetState() {
  // The simulated Falcon is always calibrated; a missing device never is.
  return device() ? 0 : HDL_NOT_CALIBRATED;
}

void hdlUninitDevice(HDLDeviceHandle deviceHandle) { report(layer().closeDevice(deviceHandle)); }

}  // extern "C"
