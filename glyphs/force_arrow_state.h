#pragma once
// What a force arrow is drawn from, copied out of a node in one go so that
// the frame can draw it while the servo and the simulation change the node.
#include "math/vector3d.h"

struct ForceArrowState {
  Vector3d hapticForce;
  Vector3d appliedForce;
  Vector3d deformedPosition;
  float eqForce = 0.0f;
  float camZoom = 1.0f;
  float radius = 0.0f;
  bool forceRenderMode = false;
};
