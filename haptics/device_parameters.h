#pragma once
// Device constants handed out by the haptics object, and the four error flags
// behind the haptic notice dialogs.

// Copied whole by value; zero until a device is found.
struct DeviceParameters {
  float stiffness = 0.0f;  // spring gain from the proxy to the tool
  float forceMax = 0.0f;   // newtons
  float spare1 = 0.0f;
  float spare2 = 0.0f;
  int deviceKind = 0;
  float cameraYOffset = 0.0f;
  float aveForce = 0.0f;  // newtons, for the model's force calibration
};

struct Errors {
  bool forceExceeded = false;
  bool velocityExceeded = false;
  bool rateTooSlow = false;
  bool spherePenetrated = false;
};
