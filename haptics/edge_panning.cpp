// Panning the molecule: pushing the stylus beyond a wall of the workspace box
// moves the target translation by the overshoot times transformAmount on each
// servo tick, and the mouse pans it by its motion / 50 (no caller yet).
#include <algorithm>
#include <iterator>
#include <mutex>

#include "haptics/novint_haptics.h"

namespace {

constexpr float kPanningStep = 0.1f;        // easing step while panning is on
constexpr float kStillStep = 0.0001f;       // and while it is off
constexpr double kMouseDivisor = 50.0;

// Indices into wallFlags.
struct Walls {
  int min;
  int max;
};
constexpr Walls kZWalls{0, 1};
constexpr Walls kXWalls{2, 3};
constexpr Walls kYWalls{5, 4};

}  // namespace

void NovintHaptics::hapticsTranslate() {
  if (!translates) {
    translationStep = kStillStep;
    std::fill(std::begin(wallFlags), std::end(wallFlags), false);
    return;
  }
  translationStep = kPanningStep;
  panAxis(posWorld.x, 0, kXWalls.min, kXWalls.max, targetTranslation.x);
  panAxis(posWorld.y, 1, kYWalls.min, kYWalls.max, targetTranslation.y);
  panAxis(posWorld.z, 2, kZWalls.min, kZWalls.max, targetTranslation.z);
}

// A tool exactly on a wall changes neither the target nor that wall's flag.
void NovintHaptics::panAxis(float p, int axis, int minWall, int maxWall, float& target) {
  const double lo = box[axis];
  const double hi = box[axis + 3];
  if (p < lo) {
    target = static_cast<float>(target + (lo - p) * transformAmount);
    wallFlags[minWall] = true;
  } else if (p > lo) {
    wallFlags[minWall] = false;
  }
  if (p > hi) {
    target = static_cast<float>(target - (p - hi) * transformAmount);
    wallFlags[maxWall] = true;
  } else if (p < hi) {
    wallFlags[maxWall] = false;
  }
}

void NovintHaptics::updateMoleculeTranslation(int x, int y) {
  const float X = static_cast<float>(x / kMouseDivisor);
  const float Y = static_cast<float>(y / kMouseDivisor);
  {
    MutexLock lock(tickMutex);
    targetTranslation.x = static_cast<float>(targetTranslation.x - (static_cast<double>(lastMouseX) - X));
    targetTranslation.y = static_cast<float>(targetTranslation.y + (static_cast<double>(lastMouseY) - Y));
  }
  lastMouseX = X;
  lastMouseY = Y;
}
