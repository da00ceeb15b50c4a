/*
 * Turns key, wheel and mouse input into a viewing direction and an eye position. The angles in
 * degrees are the source: orientXZ turns the heading into atX and atZ, and orientXY tilts that
 * direction by the pitch. The moves then shift the eye along or across the result. Held keys are
 * only recorded by the callbacks and take effect when idle is called.
 */
#include "view/camera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
// The pitch in degrees whose value in radians is 1, the end of asin's range.
constexpr float kMaxPhiDegrees = static_cast<float>(180.0 / kPi);
constexpr double kStep = 4.0;
constexpr double kRise = 1.1;
// The character codes of the capital letters, used as indices into keys.
constexpr int kKeyW = 87, kKeyA = 65, kKeyS = 83, kKeyD = 68;

// Guards the 256 entries of keys against codes outside the array.
bool isKey(int key) { return key >= 0 && key < 256; }

}  // namespace

// One move per call: with W and D both held, only W counts.
void Camera::idle() {
  if (keys[kKeyW])
    move_forward();
  else if (keys[kKeyA])
    strafe_left();
  else if (keys[kKeyS])
    move_backward();
  else if (keys[kKeyD])
    strafe_right();
}

// Heading 0 looks along +z and 90 along +x. atY is left alone, so motion calls orientXY afterwards
// to apply the pitch again.
void Camera::orientXZ(float degrees) {
  atX = static_cast<float>(std::sin(degrees * kRadiansPerDegree));
  atZ = static_cast<float>(std::cos(degrees * kRadiansPerDegree));
}

void Camera::orientXY(float r, float degrees) {
  const float radians = static_cast<float>(degrees * kRadiansPerDegree);
  // The pitch in radians serves as the sine: 30 degrees with r = 1 gives 0.524, so atY becomes
  // 0.524 and the horizontal part 0.852. Without the clamp, a larger ratio would make asin return
  // NaN.
  const double phi = std::asin(std::clamp(radians / static_cast<double>(r), -1.0, 1.0));
  // The heading is recovered from atX and atZ, so those must be current before this call.
  const double theta = std::atan2(static_cast<double>(atZ), static_cast<double>(atX));
  atX = static_cast<float>(std::cos(theta) * std::cos(phi) * r);
  atY = static_cast<float>(std::sin(phi) * r);
  atZ = static_cast<float>(std::sin(theta) * std::cos(phi) * r);
}

void Camera::move_forward() {
  eyeX = static_cast<float>(eyeX + kStep * atX);
  eyeY = static_cast<float>(eyeY + kStep * atY);
  eyeZ = static_cast<float>(eyeZ + kStep * atZ);
}

void Camera::move_backward() {
  eyeX = static_cast<float>(eyeX - kStep * atX);
  eyeY = static_cast<float>(eyeY - kStep * atY);
  eyeZ = static_cast<float>(eyeZ - kStep * atZ);
}

void Camera::move_up() { eyeY = static_cast<float>(eyeY + kRise); }
void Camera::move_down() { eyeY = static_cast<float>(eyeY - kRise); }

// Steps along the horizontal direction turned by a quarter; height stays the same. At heading 0
// the eye moves by +1 in x.
void Camera::strafe_left() {
  eyeX += atZ;
  eyeZ -= atX;
}

void Camera::strafe_right() {
  eyeX -= atZ;
  eyeZ += atX;
}

void Camera::pan_left() {
  angle = static_cast<float>(angle + 0.6);
  orientXZ(angle);
}

void Camera::pan_right() {
  angle = static_cast<float>(angle - 0.1);
  orientXZ(angle);
}

void Camera::look_up() {
  // The limit is tested before the step, so the pitch can end slightly above 45. A drag may pitch
  // further, and this then does nothing.
  if (phiAngle < 45.0f) {
    phiAngle = static_cast<float>(phiAngle + 0.1);
    orientXY(1.0f, phiAngle);
  }
}

void Camera::look_down() {
  if (phiAngle > -45.0f) {
    phiAngle = static_cast<float>(phiAngle - 0.1);
    orientXY(1.0f, phiAngle);
  }
}

// Any button records the position, but only the left one starts turning.
void Camera::mouseDownCallback(const std::string& button, int x, int y) {
  oldMouseX = static_cast<float>(x);
  oldMouseY = static_cast<float>(y);
  oldPhiAngle = phiAngle;
  if (button == "left") mousing = true;
}

void Camera::mouseUpCallback(const std::string& button, int x, int y) {
  oldMouseX = static_cast<float>(x);
  oldMouseY = static_cast<float>(y);
  oldPhiAngle = phiAngle;
  if (button == "left") mousing = false;
}

void Camera::mouseScrollUpCallback() { move_up(); }
void Camera::mouseScrollDownCallback() { move_down(); }

void Camera::keyboardDownCallback(int key) {
  if (isKey(key)) keys[key] = 1;
}

void Camera::keyboardUpCallback(int key) {
  if (isKey(key)) keys[key] = 0;
}

void Camera::motion(int x, int y) {
  // Window y grows downwards, so moving the mouse up raises the pitch: 10 pixels give 1 degree.
  const double dy = (oldMouseY - static_cast<double>(y)) / 10.0;
  if (mousing) {
    angle = static_cast<float>(angle + (oldMouseX - static_cast<double>(x)) / 10.0);
    if (angle > 360.0f || angle < -360.0f) angle = 0.0f;
    orientXZ(angle);
    // The stored pitch is clamped too, so dragging past the limit builds up no excess to undo on
    // the way back.
    phiAngle = std::clamp(static_cast<float>(phiAngle + dy), -kMaxPhiDegrees, kMaxPhiDegrees);
    orientXY(1.0f, phiAngle);
  }
  // Updated on every call, so each turn covers only the movement since the last one.
  oldMouseX = static_cast<float>(x);
  oldMouseY = static_cast<float>(y);
}
