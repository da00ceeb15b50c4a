// The molecule's model matrix: a translation that eases toward its target,
// times the arcball rotation that the rotate button or the right mouse button
// drags. Rebuilt on every servo tick.
#include <mutex>

#include "haptics/novint_haptics.h"
#include "math/matrix_routines_float.h"

namespace {

constexpr float kScaleStep = 0.0001f;

// One easing step toward target: the parameter t grows by step each tick
// until it reaches 1, then the value snaps and t restarts.
void ease(float& current, float target, float& t, float step) {
  if (target == current) return;
  if (t < 1.0f) {
    current = static_cast<float>(current + (static_cast<double>(target) - current) * t);
    t = static_cast<float>(t + static_cast<double>(step));
  } else {
    current = target;
    t = 0.0f;
  }
}

}  // namespace

void NovintHaptics::updateMolecule() {
  ease(scale, targetScale, scaleT, kScaleStep);

  Tuple4f_t rotation{};
  arcBall->drag(dragPoint, &rotation);
  Matrix3fSetRotationFromQuat4f(hapticsThisRot, rotation);
  Matrix3fMulMatrix3f(hapticsThisRot, hapticsLastRot);
  Matrix4fSetRotationFromMatrix3f(hapticsTransform, hapticsThisRot);

  ease(translation.z, targetTranslation.z, translationTZ, translationStep);
  ease(translation.x, targetTranslation.x, translationTX, translationStep);
  ease(translation.y, targetTranslation.y, translationTY, translationStep);

  float T[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  T[12] = translation.x;
  T[13] = translation.y;
  T[14] = translation.z;
  MatrixRoutines<float>::matrixMultiply4x4RigidBody(T, hapticsTransform.M, moleculeMatrix);
}

void NovintHaptics::mouseDownRotate(int x, int y) {
  MutexLock lock(tickMutex);
  startRotation(x, y);
}

// The drag starts from the current rotation: the next tick maps the same
// point as the drag point, so the molecule does not jump.
void NovintHaptics::startRotation(int x, int y) {
  clickPoint = dragPoint = {static_cast<float>(x), static_cast<float>(y)};
  hapticsLastRot = hapticsThisRot;
  arcBall->_mapToSphere(clickPoint, arcBall->startVector);
}
