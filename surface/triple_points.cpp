// The points where three atom spheres meet, found on the atom's circles.
#include <cmath>

#include "platform/console/console.h"
#include "surface/atom_surface.h"
#include "surface/surface_ownership.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

double squared(double v) { return v * v; }

// As a distance this is 0.01: points 0.009 apart (0.000081) coincide, points 0.011 apart
// (0.000121) do not.
constexpr double kCoincidence = 0.0001;  // squared distance of coinciding points

// Makes and stores the point unless it lies inside a neighbour or the
// circles do not cross there. False only when the table is full.
bool storeCandidate(Atom& a, const Atom& t, const Atom& b, Vector3d candidate, double hh, const AtomTable& table,
                    const char* fullLine) {
  // A rejected candidate still returns true, because the search must go on; false is kept for the
  // full table.
  if (checkForCompleteContainment(a, candidate, table) || !(hh > 0.0)) return true;
  // Tested before the point is built, so the caller's own message is printed and nothing has to be
  // freed.
  if (a.amountOfIntersectionPoints >= kUsableIntersectionPoints) {
    console::line(console::Warning) << fullLine;
    return false;
  }
  auto* point = new IntersectionPoint(candidate, a.index, t.index, b.index, a.localPosition, t.localPosition,
                                      b.localPosition);
  point->calculatePlanes();
  return addToMyIntersectionPoints(a, point);
}

}  // namespace

// Needs the cone list from calculateCones. For each circle of a with neighbour t, every other
// neighbour b is cut by the circle's plane, and the two circles in that plane are crossed, which
// gives up to two points per trio.
bool calculateNewIntersections(Atom& a, const AtomTable& table) {
  for (const SuperAtom::Node* node = a.coneListHead; node != nullptr; node = node->next) {
    const Cone* cone = node->cone;
    const Cone* twin = cone->myNeighbour;
    // A cone whose twin is gone no longer tells which neighbour made the circle.
    if (twin == nullptr || twin->myOwner == nullptr) continue;
    const Atom& t = *twin->myOwner;
    for (int i = 0; i < a.amountOfIntersections; ++i) {
      const int k = a.intersectionList[i];
      const Atom* b = table[k];
      if (k == a.index || b == nullptr || b->index == t.index) continue;
      // The trio can come up again from b's circle with t as the third sphere; the owner test
      // ignores order, so its points are not stored twice.
      if (checkPointExistence(a, t.index, b->index)) continue;
      if (!sphereToSphereIntersection(b->localPosition, b->radius, t.localPosition, t.radius)) continue;
      double dist = 0.0;
      // Success means b's sphere cuts the plane, which keeps the root for rB below real. With
      // radius 1.5 and dist 0.9, rB is 1.2.
      if (!cone->checkConeToAtom(b, dist)) continue;
      const Vector3d base = cone->localBaseCoord;
      const double rC = cone->radius;
      const Vector3d n = Vector3d::normalize(a.localPosition - base);
      const Vector3d centre = b->localPosition + n * narrow(dist);
      const double rB = std::sqrt(squared(b->radius) - dist * dist);
      // Also catches circles with a common centre, so d is above zero when it divides below.
      if (circleInCircle(base, narrow(rC), centre, narrow(rB))) continue;
      const double d = centre.euclideanDistance(base);
      // Signed distance from base towards centre at which the line through both crossings lies.
      // With rC = rB = 5 and d = 6 it is 3, hh is 4, and the points lie 4 to either side of
      // middle.
      const double along = (d * d - rB * rB + rC * rC) / (2.0 * d);
      // Circles that touch or lie apart do not cross: no point, and no
      // candidate of a root of nothing.
      const double hh2 = rC * rC - along * along;
      if (!(hh2 > 0.0)) continue;
      const double hh = std::sqrt(hh2);
      const Vector3d middle = base + Vector3d::normalize(centre - base) * narrow(along);
      // Unit direction in the circle's plane, at right angles to the line joining the two centres.
      const Vector3d w = Vector3d::normalize(Vector3d::crossProduct(n, Vector3d::normalize(base - centre)));
      a.newIntersectionA = middle - w * narrow(hh);
      a.newIntersectionB = middle + w * narrow(hh);
      if (a.newIntersectionA == a.newIntersectionB) console::line() << "something mental going on";
      if (!storeCandidate(a, t, *b, a.newIntersectionA, hh, table, "TOO MANY POINTS")) return false;
      if (!storeCandidate(a, t, *b, a.newIntersectionB, hh, table, "TOO MANY POINTS 2 ")) return false;
    }
  }
  return true;
}

// Runs on the finished table. Each pair is visited in both orders, so each point is offered the
// other as an extra point. The result is false in every case and tells nothing.
bool calculateSecondPassIntersections(Atom& a) {
  for (int i = 0; i < a.amountOfIntersectionPoints; ++i)
    for (int j = 0; j < a.amountOfIntersectionPoints; ++j) {
      if (i == j) continue;
      IntersectionPoint* p = a.intersectionPoints[i];
      IntersectionPoint* q = a.intersectionPoints[j];
      if (q->coord.squaredEuclideanDistance(p->coord) < kCoincidence) p->addExtraPoint(q);
    }
  return false;
}

bool addToMyIntersectionPoints(Atom& a, IntersectionPoint* p) {
  // The limit is tested first, so storeIntersectionPoint is not called once 999 points are held.
  if (a.amountOfIntersectionPoints >= kUsableIntersectionPoints || !a.storeIntersectionPoint(p)) {
    console::line(console::Warning) << "TOO MANY POINTS ADD";
    delete p;
    return false;
  }
  // Must follow a successful store, so that the atom's destructor hands the point back to be
  // freed.
  takeSurfaceOwnership();
  return true;
}

// The sphere is shrunk by 0.001, since a triple point lies on its owners' surfaces and rounding
// could put it just inside. For radius 1.5, a point 1.4995 from the centre counts as outside.
bool pointToSphere_threshold(const Atom& atom, Vector3d p) {
  return p.squaredEuclideanDistance(atom.localPosition) < squared(double(atom.radius) - 0.001);
}

// Tests the neighbours only, not the atom itself; list entries without an atom are skipped.
bool checkForCompleteContainment(const Atom& atom, const Vector3d& p, const AtomTable& table) {
  for (int i = 0; i < atom.amountOfIntersections; ++i) {
    const Atom* other = table[atom.intersectionList[i]];
    if (other != nullptr && pointToSphere_threshold(*other, p)) return true;
  }
  return false;
}

bool checkPointExistence(const Atom& atom, int a, int b) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i)
    if (atom.intersectionPoints[i]->doIExist(atom.index, a, b)) return true;
  return false;
}

bool checkPointExistence(const Atom& atom, Vector3d p) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i)
    if (Vector3d::isEqual(atom.intersectionPoints[i]->coord, p, 0.001f)) return true;
  return false;
}

// Links q with every coinciding point in both directions and goes on after a match; the links are
// the outcome, as the return value stays false.
bool checkForSimilarPoints(const Atom& atom, IntersectionPoint* q) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i) {
    IntersectionPoint* s = atom.intersectionPoints[i];
    if (q->coord.squaredEuclideanDistance(s->coord) >= kCoincidence) continue;
    console::line() << "found matching point: INFO: " << atom.info;
    q->addExtraPoint(s);
    s->addExtraPoint(q);
  }
  return false;
}

// Changes no links, unlike checkForSimilarPoints, and stops at the first coinciding point.
bool checkForPointProx(const Atom& atom, const IntersectionPoint* q) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i)
    if (q->coord.squaredEuclideanDistance(atom.intersectionPoints[i]->coord) < kCoincidence) {
      console::line() << "found matching point: INFO: " << atom.info;
      return true;
    }
  return false;
}

void printIntersectionPoints(const Atom& atom) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i) {
    const Vector3d c = atom.intersectionPoints[i]->coord;
    console::line() << c.x << " " << c.y << " " << c.z;
  }
}

void printPointPositions(const Atom& atom) {
  console::line() << "size: " << atom.amountOfIntersectionPoints;
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i) {
    const Vector3d c = atom.intersectionPoints[i]->coord;
    console::line() << "X: " << c.x << " Y: " << c.y << " Z: " << c.z;
  }
}

void removeFromIntersectionList(Atom&, int) { console::line() << "NO LONGER USED"; }

void removeIntersectionData(Atom&, const AtomTable&) { console::line() << "removeIntersectionDATA no longer used"; }
