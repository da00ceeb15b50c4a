/*
 * Tests points and atoms against the cone between an atom's centre and a contact circle, and keeps
 * the link between twin cones consistent when one is destroyed. Both solid-cone tests share
 * insideCone and differ only in the signs of the directions they pass.
 */
#include "surface/cone.h"

#include <cmath>

#include "molecule/atom.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

}  // namespace

Cone::Cone(Atom* owner, Cone* twin, Vector3d base, Vector3d apexPoint, float circleRadius, float coneHeight)
    : myNeighbour(twin), myOwner(owner), localBaseCoord(base), apex(apexPoint), radius(circleRadius), height(coneHeight) {}

Cone::~Cone() {
  // The twin is cleared only if it still points back here, so one since paired with another cone
  // keeps its new link.
  if (myNeighbour != nullptr && myNeighbour->myNeighbour == this) myNeighbour->myNeighbour = nullptr;
}

void Cone::addPlane(Vector3d point, Vector3d normal) {
  planePoint = point;
  planeNormal = normal;
}

bool Cone::pointToPlane(Vector3d point, Vector3d normal, Vector3d p) {
  // Strict, so a point on the plane is not behind it.
  return double(Vector3d::dotProduct(normal, Vector3d::normalize(p - point))) < 0.0;
}

bool Cone::testMyPlane(Vector3d p) const { return pointToPlane(planePoint, planeNormal, p); }

// The ray from the scaled apex along dir meets the base plane within the
// scaled circle, in front of the apex and on the apex side of the base.
bool Cone::insideCone(Vector3d axis, Vector3d dir, Vector3d p, float s) const {
  const Vector3d b = localBaseCoord * s;
  const Vector3d a = apex * s;
  const double cosine = Vector3d::dotProduct(dir, axis);
  // With the apex at the origin, the base centre at (0, 0, 4), radius 3, s = 1 and p = (1, 0, 2),
  // t is about 4.47 and the ray hits (2, 0, 4). That is 2 from the centre, and p lies before the
  // base, so p is inside. A cosine of 0 makes t infinite or NaN, but the cosine > 0 test refuses
  // that case.
  const double t = (double(Vector3d::dotProduct(b, axis)) - Vector3d::dotProduct(a, axis)) / cosine;
  const Vector3d hit = a + dir * narrow(t);
  return double(hit.euclideanDistance(b)) < double(radius) * s && cosine > 0.0 && pointToPlane(b, axis, p);
}

bool Cone::checkConeIntersection(Vector3d p, float s) const {
  return insideCone(Vector3d::normalize(localBaseCoord - apex), Vector3d::normalize(p - apex * s), p, s);
}

bool Cone::reverseCheckConeIntersection(Vector3d p, float s) const {
  // Negating both directions leaves the cosine and the hit point as they were and only turns the
  // final plane test round, so p must lie beyond the base.
  return insideCone(Vector3d::normalize(apex - localBaseCoord), Vector3d::normalize(apex * s - p), p, s);
}

Vector3d Cone::closestVectorOnCircle(Vector3d p, float s, float r) {
  const Vector3d b = localBaseCoord * s;
  const Vector3d n = Vector3d::normalize(myOwner->localPosition - b);
  // Removing the component along n drops p onto the circle's plane; the next step walks from the
  // centre towards that foot. Both results stay in fields and replace those of the previous call.
  projectedPoint = p - n * Vector3d::dotProduct(p - b, n);
  closestCirclePoint = b + Vector3d::normalize(projectedPoint - b) * narrow((double(radius) - r) * s);
  return closestCirclePoint;
}

bool Cone::checkConeToAtom(const Atom* b, double& dist) const {
  const Vector3d n = Vector3d::normalize(myOwner->localPosition - localBaseCoord);
  // n points from the circle to the owner, so dist is positive when b's centre lies on the far
  // side of the plane from the owner.
  dist = Vector3d::dotProduct(n, localBaseCoord - b->localPosition);
  return std::fabs(dist) < b->radius;
}
