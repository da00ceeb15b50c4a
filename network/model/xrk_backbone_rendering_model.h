#pragma once
// Drawing record of one node: its sphere, and the cylinder towards the next
// node of its chain.
#include "math/quaternion.h"
#include "math/vector3d.h"

class XRKBackboneRenderingModel {
 public:
  Vector3d position;
  Quaternion orientation;  // turns +x onto the segment direction
  float segmentLength = 0.0f;
};

// The shortest rotation taking +x onto the direction from p to q: the
// identity along +x (and for p == q), a half-turn about y along -x.
Quaternion segmentOrientation(const Vector3d& p, const Vector3d& q);
