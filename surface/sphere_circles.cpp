// Neighbour lists and the circles where neighbouring spheres meet.
#include <cmath>

#include "platform/console/console.h"
#include "surface/atom_surface.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

double squared(double v) { return v * v; }

}  // namespace

bool sphereToSphereIntersection(const Atom& atom, const Vector3d& c, float r) {
  return sphereToSphereIntersection(atom.localPosition, atom.radius, c, r);
}

bool sphereToSphereIntersection(const Vector3d& c1, float r1, const Vector3d& c2, float r2) {
  // The strict comparison leaves out spheres that merely touch: radii 3 and 4 at distance 7 give
  // 49 < 49, which is false.
  return c1.squaredEuclideanDistance(c2) < squared(double(r1) + r2);
}

bool addToMyIntersections(Atom& atom, int index) {
  // An index already listed counts as success, so repeated calls leave a single entry.
  if (checkMyIntersections(atom, index)) return true;
  return atom.storeIntersection(index);
}

bool checkMyIntersections(const Atom& atom, int index) {
  for (int i = 0; i < atom.amountOfIntersections; ++i)
    if (atom.intersectionList[i] == index) return true;
  return false;
}

void printIntersectionList(const Atom& atom, const AtomTable& table) {
  for (int i = 0; i < atom.amountOfIntersections; ++i) {
    const int k = atom.intersectionList[i];
    const Atom* neighbour = table[k];
    console::line() << "My ID is: " << atom.index << "   I am: " << atom.info;
    console::line() << "ID: " << k;
    console::line() << "This atom is: " << (neighbour != nullptr ? neighbour->info : std::string());
  }
}

bool calculateCircle(Vector3d v, float rA, float rB, float& h, float& rc) {
  const double d = v.size();
  const double product =
      narrow((double(rA) - d - rB) * (double(rB) - d - rA) * (double(rA) + rB - d) * (double(rA) + d + rB));
  // Nested, coincident or tangent spheres meet in no real circle.
  if (!(d > 0.0) || !(product > 0.0)) return false;
  h = narrow((double(narrow(d * d)) - narrow(double(rB) * rB) + narrow(double(rA) * rA)) / (2.0 * d));
  rc = narrow(std::sqrt(product) / (2.0 * d));
  return true;
}

bool circleInCircle(Vector3d c1, float r1, Vector3d c2, float r2) {
  // Squaring the difference makes the order of the circles irrelevant: radii 5 and 2 with centres
  // 3 apart pass either way. The test is meaningful only for circles in one plane.
  return c2.squaredEuclideanDistance(c1) <= squared(double(r1) - r2);
}

namespace {

// The circle (base, r) lies within the circle (centre, rs) at least as
// large. The symmetric test would also bury a circle that merely holds a
// smaller one.
bool circleWithin(Vector3d base, float r, Vector3d centre, double rs) {
  return rs >= r && centre.squaredEuclideanDistance(base) <= squared(rs - r);
}

}  // namespace

bool amIWithinAnotherSphere(const Atom& atom, const AtomTable& table, const Cone* cone) {
  const Vector3d base = cone->localBaseCoord;
  // The normal checkConeToAtom measures along, so that a third sphere's cut
  // circle lies in the circle's plane whichever twin is tested.
  const Atom* owner = cone->myOwner != nullptr ? cone->myOwner : &atom;
  const Vector3d n = Vector3d::normalize(owner->localPosition - base);
  const Cone* twin = cone->myNeighbour;
  const int twinOwner = twin != nullptr && twin->myOwner != nullptr ? twin->myOwner->index : -1;
  for (int i = 0; i < atom.amountOfIntersections; ++i) {
    const int k = atom.intersectionList[i];
    if (k == atom.index || k == owner->index || k == twinOwner) continue;
    const Atom* c = table[k];
    double dist = 0.0;
    if (c == nullptr || !cone->checkConeToAtom(c, dist)) continue;
    const Vector3d centre = c->localPosition + n * narrow(dist);
    const double rs = std::sqrt(squared(c->radius) - dist * dist);
    if (circleWithin(base, cone->radius, centre, rs)) return true;
  }
  return false;
}

void calculateCones(Atom& a, const AtomTable& table) {
  for (int i = 0; i < a.amountOfIntersections; ++i) {
    const int k = a.intersectionList[i];
    Atom* b = table[k];
    if (b == nullptr || b == &a || checkConesExistence(a, k)) continue;
    const Vector3d v = b->localPosition - a.localPosition;
    float h = 0.0f, rc = 0.0f;
    if (!calculateCircle(v, a.radius, b->radius, h, rc)) continue;
    const Vector3d base = a.localPosition + Vector3d::normalize(v) * h;
    auto* cA = new Cone(&a, nullptr, base, a.localPosition, rc, h);
    auto* cB = new Cone(b, cA, base, b->localPosition, rc,
                        narrow(double(a.localPosition.euclideanDistance(b->localPosition)) - h));
    cA->setConeNeighbour(cB);
    const Vector3d n = Vector3d::normalize(a.localPosition - base);
    cA->addPlane(base - n, n);
    cB->addPlane(base + n, -n);
    // The twins share one circle: a sphere that covers it buries both, on
    // whichever side of the circle's plane its centre lies.
    if (!amIWithinAnotherSphere(a, table, cA)) {
      addConeToEnd(a, cA);
      addConeToEnd(*b, cB);
    } else {
      delete cA;
      delete cB;
    }
  }
}
