#include <algorithm>

#include "haptics/novint_haptics.h"
#include "platform/console/console.h"

namespace {

constexpr double kWorkspaceFactor = 350.0;  // device workspace to the boxes
constexpr double kBoxWideningX = 10.0;      // on each side, after the factor
constexpr double kApplicationBox[6] = {-60.0, -60.0, -60.0, 60.0, 60.0, 90.0};
constexpr double kNoForce[3] = {0.0, 0.0, 0.0};

// Entries 0 and 3 are the x limits. An x range of -0.1 to 0.1 becomes -35 to 35 and then -45 to
// 45; y and z are only scaled.
void scaleToWorld(double box[6]) {
  for (int i = 0; i < 6; ++i) box[i] *= kWorkspaceFactor;
  box[0] -= kBoxWideningX;
  box[3] += kBoxWideningX;
}

}  // namespace

// Only logs; the caller carries on, so a step that must succeed needs its own check of the handle
// or result.
void NovintHaptics::testHDLError(const char*) {
  if (hdlGetError() != HDL_NO_ERROR) console::line() << "HDL ERROR";
}

void NovintHaptics::loadDevices() {
  deviceHandle = hdlInitNamedDevice("DEFAULT", nullptr);
  testHDLError("opening the device");
  if (deviceHandle == HDL_INVALID_HANDLE) {
    devicePresent = false;
    return;
  }
  devicePresent = true;
  myDeviceParams.deviceKind = 3;
  myDeviceParams.stiffness = 0.9f;
  myDeviceParams.forceMax = 9.0f;
  myDeviceParams.spare1 = 450.0f;
  myDeviceParams.spare2 = 1.2f;
  myDeviceParams.cameraYOffset = 0.0f;
  myDeviceParams.aveForce = 1.0f;
}

bool NovintHaptics::initHD() {
  loadDevices();
  if (!devicePresent) {
    console::line(console::Warning) << "NOT Using NOVINT Haptic Device\n";
    return false;
  }
  console::line(console::Announcement) << "Using NOVINT Haptics Device\n";

  hdlStart();
  testHDLError("starting the servo loop");
  // The workspace queries below act on the current device, so this has to come before them.
  hdlMakeCurrent(deviceHandle);
  testHDLError("making the device current");
  double full[6];
  double start[6];
  hdlDeviceWorkspace(full);
  hdlDeviceWorkspace(start);
  testHDLError("reading the workspace");

  deviceScale = 6.0f;
  console::line() << "Haptic Scale in novint: " << deviceScale;
  scaleToWorld(start);
  scaleToWorld(full);

  buildWorkspaceLists();
  {
    // No tick of this object runs yet; no layer call is made under the lock.
    MutexLock lock(tickMutex);
    std::copy_n(full, 6, fullBox);
    std::copy_n(start, 6, box);
    // Equal scp and posWorld mean no contact, so the tool starts out free.
    posWorld = posLocal = scp =
        Vector3d(static_cast<float>(appPos[0]), static_cast<float>(appPos[1]), static_cast<float>(appPos[2]));
  }

  // Read again because full and start are already in world units, while the mapping needs the raw
  // device range.
  double deviceBox[6];
  hdlDeviceWorkspace(deviceBox);
  testHDLError("reading the workspace");
  hdluGenerateHapticToAppWorkspaceTransform(deviceBox, kApplicationBox, true, deviceToApp);
  testHDLError("mapping the workspace");

  // Registered last: the first tick must already see the mapping and the
  // boxes.
  servoOp = hdlCreateServoOp(ContactCB, this, false);
  if (servoOp == HDL_INVALID_HANDLE) console::line() << "Problem initilising servo loop in Novint class";
  testHDLError("registering the servo callback");

  initialised = true;
  return true;
}

void NovintHaptics::startSched() {
  forcesHeld = false;
  hdlStart();
}

// The device renders the last force it was sent until it is sent another,
// and a stopped loop sends nothing: the zero goes out from a tick of the
// running loop, and every tick until the stop sends zero too.
void NovintHaptics::stopSched() {
  console::line() << "stopping novint";
  forcesHeld = true;
  hdlCreateServoOp(ZeroForceCB, this, true);
  hdlStop();
  initialised = false;
}

// Goes in reverse order of the setup: the operation, the loop, then the device. Handles are set
// back to invalid, so a second call, such as the destructor's, skips what is already released.
void NovintHaptics::disableDevice() {
  if (servoOp != HDL_INVALID_HANDLE) {
    hdlDestroyServoOp(servoOp);
    servoOp = HDL_INVALID_HANDLE;
  }
  hdlStop();
  if (deviceHandle != HDL_INVALID_HANDLE) {
    hdlUninitDevice(deviceHandle);
    deviceHandle = HDL_INVALID_HANDLE;
  }
  initialised = false;
}

bool NovintHaptics::isDeviceCalibrated() { return (hdlGetState() & HDL_NOT_CALIBRATED) == 0; }

void NovintHaptics::synch() {}

void NovintHaptics::synchFromServo() { hdlCreateServoOp(GetStateCB, this, true); }

// Elements 12 to 14 are the translation: an identity matrix with 5 in element 12 takes (1, 2, 3)
// to (6, 2, 3). out must not be the same array as point, which is still read after out[0] is
// written.
void NovintHaptics::vecMultMatrix(const double point[3], const double matrix[16], double out[3]) {
  for (int r = 0; r < 3; ++r)
    out[r] = matrix[r] * point[0] + matrix[4 + r] * point[1] + matrix[8 + r] * point[2] + matrix[12 + r];
}

void NovintHaptics::touchTool() {
  vecMultMatrix(devicePos, deviceToApp, appPos);
  renderElasticNetwork();
}

int ContactCB(void* userData) {
  auto& device = *static_cast<NovintHaptics*>(userData);
  MutexLock lock(device.tickMutex);
  hdlToolPosition(device.devicePos);
  hdlToolButtons(&device.buttons);
  device.touchTool();
  hdlSetToolForce(device.forcesHeld ? kNoForce : device.deviceForce);
  return HDL_SERVOOP_CONTINUE;
}

// Where the loop does not tick it runs on the caller's thread, so the
// device is sent zero in any case.
int ZeroForceCB(void*) {
  hdlSetToolForce(kNoForce);
  return HDL_SERVOOP_EXIT;
}

int GetStateCB(void*) { return HDL_SERVOOP_EXIT; }
