#pragma once
// Moving points and directions between world space (the device's application
// space) and molecule space through the column-major molecule matrix.
#include "math/matrix_routines_float.h"
#include "math/vector3d.h"

namespace haptics {

inline Vector3d toMoleculeSpace(const Vector3d& world, const float matrix[16]) {
  Vector3d local;
  MatrixRoutines<float>::ToLocal(world.glFormat(), matrix, local.glFormat());
  return local;
}

inline Vector3d toWorldSpace(const Vector3d& local, const float matrix[16]) {
  Vector3d world;
  MatrixRoutines<float>::multiplyPoint(local.glFormat(), matrix, world.glFormat());
  return world;
}

inline Vector3d rotateToWorld(const Vector3d& direction, const float matrix[16]) {
  Vector3d world;
  MatrixRoutines<float>::MultiplyRotationVector(direction.glFormat(), matrix, world.glFormat());
  return world;
}

}  // namespace haptics
