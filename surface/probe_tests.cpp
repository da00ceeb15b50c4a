// Probe tests of one atom against its sphere, its neighbours and its
// points, and its list of nearest atoms.
#include "surface/atom_surface.h"
#include "surface/sphere_sorter.h"

float darklight[4] = {-10.0f, -10.0f, -10.0f, -10.0f};

bool pointToSphere_LowThreshold(const Atom& atom, Vector3d p) {
  // Squared distances are compared to avoid a square root. With radius 10 the reach is 6.5, so a
  // probe 6 units from the centre counts (36 < 42.25) and one 7 units away does not.
  const double reach = double(atom.radius) - 3.5;
  return p.squaredEuclideanDistance(atom.localPosition) < reach * reach;
}

bool penetrationCheck(const Atom& atom, Vector3d p, const AtomTable& table) {
  if (pointToSphere_LowThreshold(atom, p)) return true;
  for (int i = 0; i < atom.amountOfIntersections; ++i) {
    // The lists hold indices into the table, whose slots may be null; a null neighbour is skipped.
    const Atom* other = table[atom.intersectionList[i]];
    if (other != nullptr && pointToSphere_LowThreshold(*other, p)) return true;
  }
  return false;
}

IntersectionPoint* checkMyPointsLayer1(Atom& atom, Vector3d p) {
  // The first match in storage order wins, even if a later point is closer. The result still
  // belongs to the atom.
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i)
    if (atom.intersectionPoints[i]->testProximityLayer1(p, atom.scale)) return atom.intersectionPoints[i];
  return nullptr;
}

IntersectionPoint* checkMyPointsLayer1_Mult(const Atom& atom, Vector3d p) {
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i)
    if (atom.intersectionPoints[i]->testProximityLayer1_Mult(p)) return atom.intersectionPoints[i];
  return nullptr;
}

void addFriend(Atom& atom, int index) { atom.friendList.push_back(index); }

bool checkMyFriends(const Atom& atom, int index) {
  for (int f : atom.friendList)
    if (f == index) return true;
  return false;
}

void calculateClosestAtoms(Atom& atom, const AtomTable& table) {
  std::vector<DistanceInfo> kept;
  for (int f : atom.friendList) {
    const Atom* other = table[f];
    if (other == nullptr) continue;
    const float d2 = SphereSorter::euclidDistance(other->localPosition, atom.localPosition);
    // The limit is on the squared distance, so friends within about 38.7 units are kept.
    if (d2 < 1500.0f) kept.push_back({d2, f});
  }
  // The sort drops the farthest entry, so a single friend would add nothing. Results are appended
  // to closestAtoms, which is not cleared here.
  if (kept.size() > 1) SphereSorter::sortAtomList(atom.closestAtoms, kept);
}

void setInitContactPoint(Atom& atom, Vector3d v) { atom.initContactPoint = v; }
