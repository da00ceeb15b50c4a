/*
 * Decides which of two atoms a point belongs to from the sign of a cosine between the plane's
 * normal and the direction to the point. The const tests only read the stored ids, while
 * pointRelativeToPlaneNEW works from the atoms and rewrites them.
 */
#include "surface/circle_plane.h"

#include "molecule/atom.h"
#include "platform/console/console.h"

CirclePlane::CirclePlane(Vector3d p, Vector3d n, int positive, int negative)
    : normal(n), point(p), positiveID(positive), negativeID(negative) {}

CirclePlane::CirclePlane(Vector3d p, Vector3d n, Atom* a, Atom* b)
    : normal(n), point(p), positiveID(a->index), negativeID(b->index), atomA(a), atomB(b) {}

int CirclePlane::pointRelativeToPlane(Vector3d p, float& c) const {
  c = Vector3d::dotProduct(normal, Vector3d::normalize(p - point));
  // A point on the plane gives 0 and counts as the negative side.
  return c > 0.0f ? positiveID : negativeID;
}

int CirclePlane::pointRelativeToPlane_PRINT(Vector3d p) const {
  const float c = Vector3d::dotProduct(normal, Vector3d::normalize(p - point));
  console::line() << c;
  return c > 0.0f ? positiveID : negativeID;
}

int CirclePlane::pointRelativeToPlaneNEW(Vector3d p, float& c) {
  c = Vector3d::dotProduct(normal, Vector3d::normalize(p - point));
  // Without atoms there is nothing to choose between.
  if (atomA == nullptr || atomB == nullptr) return c > 0.0f ? positiveID : negativeID;
  float own = 0.0f;
  Atom* chosen;
  if (c > 0.0f) {
    // Only own matters here; the returned id is ignored. If atomA's centre is not on the positive
    // side, atomB is taken without a test of its own.
    pointRelativeToPlane(atomA->localPosition, own);
    chosen = own > 0.0f ? atomA : atomB;
  } else {
    pointRelativeToPlane(atomB->localPosition, own);
    chosen = own < 0.0f ? atomB : atomA;
  }
  const Atom* other = chosen == atomA ? atomB : atomA;
  // The returned atom is stored as the positive one whichever side the point was on, and
  // pointRelativeToPlane reads these same ids afterwards.
  positiveID = chosen->index;
  negativeID = other->index;
  return positiveID;
}
