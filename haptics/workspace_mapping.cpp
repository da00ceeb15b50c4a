// The workspace box: it starts at half size after each load, grows toward
// full size once the tool has first entered it, and the display zoom that
// the view's camera distance sets scales the contact spheres. UI thread;
// box, the tool positions and the zoom are shared with the servo tick, so
// each operation holds tickMutex for its own short work.
#include <algorithm>
#include <iterator>
#include <mutex>

#include "haptics/novint_haptics.h"
#include "network/model/elastic_network_model.h"

namespace {

constexpr double kStartingBoxFactor = 0.5;
constexpr double kZoomDistance = 266.0;
constexpr double kZoomFactor = 0.5;
constexpr float kZoomMin = 1.0f;
constexpr float kZoomMax = 1.5f;

}  // namespace

void NovintHaptics::resetWorkspace() {
  MutexLock lock(tickMutex);
  for (int i = 0; i < 6; ++i) box[i] = fullBox[i] * kStartingBoxFactor;
  firstEntry = false;
  wsGrowing = true;
  std::fill(std::begin(wallFlags), std::end(wallFlags), false);
  wsGrowT = 0.0f;
}

bool NovintHaptics::getFirstEntry() {
  MutexLock lock(tickMutex);
  posWorld = posLocal = scp =
      Vector3d(static_cast<float>(appPos[0]), static_cast<float>(appPos[1]), static_cast<float>(appPos[2]));
  for (int a = 0; a < 3; ++a) {
    const double p = posWorld[static_cast<unsigned>(a)];
    if (!(box[a] < p && p < box[a + 3])) return false;
  }
  firstEntry = true;
  return true;
}

void NovintHaptics::growHapticWS(float step) {
  MutexLock lock(tickMutex);
  if (!wsGrowing || !firstEntry) return;
  if (wsGrowT < 1.0f) {
    // No snap at the end: the last fractions leave the box a negligible
    // distance short of full size.
    for (int i = 0; i < 6; ++i) box[i] += (fullBox[i] - box[i]) * wsGrowT;
    wsGrowT = static_cast<float>(wsGrowT + static_cast<double>(step));
  } else {
    wsGrowing = false;
  }
}

void NovintHaptics::setCameraZoom(float cameraDistance) {
  MutexLock lock(tickMutex);
  cameraZoom = std::clamp(static_cast<float>(cameraDistance / kZoomDistance * kZoomFactor), kZoomMin, kZoomMax);
  if (enm != nullptr) enm->currentZoom = cameraZoom;
}
