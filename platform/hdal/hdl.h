#pragma once
// The haptic device layer the haptics code talks to: opening and closing the
// device, the servo loop and its servo operations, the tool's position,
// buttons and force, and the device workspace with its mapping into the
// application's frame. Which device stands behind it is the layer's own
// configuration (see platform/hdal/README.md); the program never chooses.
//
// Errors: every operation except hdlGetError leaves an error code for the
// calling thread, HDL_NO_ERROR when it succeeded. The code is per thread so
// that the servo thread's calls never overwrite what the UI thread checks.

typedef int HDLDeviceHandle;
typedef int HDLOpHandle;
typedef int HDLError;

// A servo operation: runs on the servo thread with the user pointer given at
// registration and says whether it wants to run again on the next tick.
typedef int (*HDLServoOp)(void* userData);

inline constexpr int HDL_INVALID_HANDLE = -1;

inline constexpr int HDL_SERVOOP_CONTINUE = 1;  // any non-zero value: run again next tick
inline constexpr int HDL_SERVOOP_EXIT = 0;      // done: the operation is removed

// Bits of hdlToolButtons: the stylus has two buttons.
inline constexpr int HDL_BUTTON_BIT0 = 0x1;
inline constexpr int HDL_BUTTON_BIT2 = 0x4;

// Bits of hdlGetState.
inline constexpr int HDL_NOT_CALIBRATED = 0x4;

inline constexpr HDLError HDL_NO_ERROR = 0;
inline constexpr HDLError HDL_ERROR_INIT_FAILED = 1;       // no device could be opened
inline constexpr HDLError HDL_ERROR_NO_DEVICE = 2;         // the call needs an open, current device
inline constexpr HDLError HDL_ERROR_INVALID_HANDLE = 3;    // not a handle of an open device or a servo operation
inline constexpr HDLError HDL_ERROR_INVALID_ARGUMENT = 4;  // null pointer, null callback or empty device box

extern "C" {

// Opens the named device ("DEFAULT", or null for the same); the new device
// becomes the current one. The configuration path is not used. Returns
// HDL_INVALID_HANDLE when no device could be opened.
HDLDeviceHandle hdlInitNamedDevice(const char* deviceName, const char* configPath);

// The error code that the calling thread's last operation left.
HDLError hdlGetError();

// Starts the servo loop of the open device (about 1000 ticks a second); each
// tick runs every registered servo operation once. Starting a running loop
// changes nothing; starting after hdlStop resumes with the operations still
// registered.
void hdlStart();

// Stops the servo loop: once it returns no tick runs any more (called from
// inside a servo operation it ends the loop after the current tick).
void hdlStop();

// Registers a servo operation; needs an open device. Returns
// HDL_INVALID_HANDLE on failure.
// Non-blocking: the callback runs once per tick for as long as it returns
// non-zero.
// Blocking: the call returns once the callback has run and returned 0; it runs
// on the servo thread, or on the calling thread when the loop is not ticking
// (stopped, stepped by hand, or when the caller is itself a servo operation),
// so the call never waits for a loop that does not run.
HDLOpHandle hdlCreateServoOp(HDLServoOp callback, void* userData, bool blocking);

// Unregisters a servo operation: once it returns the callback does not run
// again and is not running, unless it was called from inside a servo
// operation of the current tick. Destroying an operation that has already
// finished is harmless.
void hdlDestroyServoOp(HDLOpHandle op);

// Makes the device addressed by later calls the current one.
void hdlMakeCurrent(HDLDeviceHandle device);

// The current device's workspace in device space (metres): min x, min y,
// min z, max x, max y, max z.
void hdlDeviceWorkspace(double workspace[6]);

// A column-major 4 x 4 matrix (translation in elements 12, 13, 14) that maps
// the device box onto the application box, both given as min x, y, z, max x,
// y, z; box centre goes to box centre. With useUniformScale one scale serves
// every axis, the largest that keeps the device box inside the application
// box. A device box with an empty or reversed axis, or a reversed application
// box, gives the identity and HDL_ERROR_INVALID_ARGUMENT.
void hdluGenerateHapticToAppWorkspaceTransform(const double deviceWorkspace[6],
                                               const double appWorkspace[6], bool useUniformScale,
                                               double transform[16]);

// The tool position of the current device in device space (metres), as
// sampled at the start of the latest tick.
void hdlToolPosition(double position[3]);

// The button bits of the current device, as sampled at the start of the
// latest tick.
void hdlToolButtons(int* buttons);

// The force in newtons that the current device renders until the next call.
void hdlSetToolForce(const double force[3]);

// State bits of the current device (HDL_NOT_CALIBRATED).
int hdlGetState();

// Closes the device; its servo loop stops. Registered servo operations stay
// registered for a device opened later.
void hdlUninitDevice(HDLDeviceHandle device);

}  // extern "C"
