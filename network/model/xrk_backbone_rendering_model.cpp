/*
 * Finds the rotation from +x to a segment by cross product and angle; a segment along +y gives 90
 * degrees about +z.
 */
#include "network/model/xrk_backbone_rendering_model.h"

#include <algorithm>
#include <cmath>

Quaternion segmentOrientation(const Vector3d& p, const Vector3d& q) {
  const Vector3d d = Vector3d::normalize(q - p);
  Vector3d axis = Vector3d(1.0f, 0.0f, 0.0f) * d;
  if (axis.isZero()) return d.x < 0.0f ? Quaternion(0.0, 0.0, 1.0, 0.0) : Quaternion(1.0, 0.0, 0.0, 0.0);
  axis.normalize();
  // Rounding can push d.x just past 1, where acos returns NaN.
  const double half = std::acos(std::clamp(double(d.x), -1.0, 1.0)) / 2.0;
  const double s = std::sin(half);
  return Quaternion(std::cos(half), s * axis.x, s * axis.y, s * axis.z);
}
