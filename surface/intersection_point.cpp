/*
 * Tests whether a probe belongs to a point where three spheres meet and, if not, past which of its
 * three planes it lies. Layer 1 is a distance test; layer 2 compares signs against the planes, so
 * calculatePlanes has to run before it. The still-inside tests then name the two owners of the
 * plane chosen. Points joined by addExtraPoint are tested as a group, and each link is recorded at
 * both ends so that either point can be destroyed first.
 */
#include "surface/intersection_point.h"

#include <algorithm>

#include "molecule/super_atom.h"
#include "platform/console/console.h"
#include "surface/circle_plane.h"

namespace {

float narrow(double value) { return static_cast<float>(value); }

// Strict, so a probe lying on a plane, with value 0, is not inside.
bool all3Negative(const float v[3]) { return v[0] < 0.0f && v[1] < 0.0f && v[2] < 0.0f; }

}  // namespace

IntersectionPoint::IntersectionPoint(Vector3d point, int id0, int id1, int id2, Vector3d c0, Vector3d c1,
                                     Vector3d c2)
    : coord(point), ownerIDs{id0, id1, id2}, ownerCentres{c0, c1, c2} {}

// The unnamed vectors are ignored; only c0, c1 and c2 reach the point as its owner centres.
IntersectionPoint::IntersectionPoint(Vector3d point, int id0, int id1, int id2, Vector3d, Vector3d, Vector3d,
                                     Vector3d, Vector3d c0, Vector3d c1, Vector3d c2, Vector3d)
    : IntersectionPoint(point, id0, id1, id2, c0, c1, c2) {}

IntersectionPoint::~IntersectionPoint() {
  unlinkExtraPoints();
  // The point owns its circle planes, whereas extra points are only referred to and are left
  // alone.
  for (CirclePlane* plane : circlePlanes) delete plane;
}

// Undoes the links in both directions: this point leaves the heldBy of those it holds and the
// extraPoints of those that hold it. Without the second step a surviving holder would test a
// destroyed point.
void IntersectionPoint::unlinkExtraPoints() {
  for (int i = 0; i < amountOfExtraPoints; ++i) {
    auto& back = extraPoints[i]->heldBy;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
  }
  for (IntersectionPoint* holder : heldBy) {
    IntersectionPoint** end = holder->extraPoints + holder->amountOfExtraPoints;
    // std::remove closes the gap and returns the new end, so its offset from the start is the new
    // count: 5 entries with this point among them become 4.
    holder->amountOfExtraPoints = static_cast<int>(std::remove(holder->extraPoints, end, this) - holder->extraPoints);
  }
  heldBy.clear();
  amountOfExtraPoints = 0;
}

void IntersectionPoint::getOwnerIDs(int& a, int& b, int& c) const {
  a = ownerIDs[0];
  b = ownerIDs[1];
  c = ownerIDs[2];
}

void IntersectionPoint::addToNormals(Vector3d v, int index) { normals[index] = v; }
void IntersectionPoint::addToMyGraphicalData(Vector3d v) { graphicalData.push_back(v); }

bool IntersectionPoint::doIExist(int a, int b, int c) const {
  // Each own id has to be among the three given, in any order, so 4, 7, 9 matches 9, 4, 7. The
  // check runs one way only and therefore relies on the three owners being distinct.
  for (int id : ownerIDs)
    if (id != a && id != b && id != c) return false;
  return true;
}

bool IntersectionPoint::checkForExtraPointExistance(const IntersectionPoint* q) const {
  const int* ids = q->ownerIDs;
  if (doIExist(ids[0], ids[1], ids[2])) return true;
  for (int i = 0; i < amountOfExtraPoints; ++i)
    if (extraPoints[i]->doIExist(ids[0], ids[1], ids[2])) return true;
  return false;
}

void IntersectionPoint::addExtraPoint(IntersectionPoint* q) {
  if (amountOfExtraPoints >= kMaxExtraPoints) {
    console::line() << "attempting to add more than 100 extra points";
    return;
  }
  // A point with the same three owners as this one, or as one already held, is dropped. This also
  // keeps a point from holding itself.
  if (checkForExtraPointExistance(q)) return;
  extraPoints[amountOfExtraPoints++] = q;
  // The back reference lets q take itself out of this table when it is destroyed.
  q->heldBy.push_back(this);
}

int IntersectionPoint::VolumeSign(Vector3d a, Vector3d b, Vector3d c, Vector3d d) {
  const double ax = double(a.x) - d.x, ay = double(a.y) - d.y, az = double(a.z) - d.z;
  const double bx = double(b.x) - d.x, by = double(b.y) - d.y, bz = double(b.z) - d.z;
  const double cx = double(c.x) - d.x, cy = double(c.y) - d.y, cz = double(c.z) - d.z;
  // The triple product of the edges from d, six times the signed volume of the tetrahedron. Three
  // perpendicular edges of length 1 give 1 or -1 and count; at length 0.5 the product is 0.125 in
  // size and is treated as flat, giving 0.
  const double volume = ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
  if (volume > 0.5) return 1;
  if (volume < -0.5) return -1;
  return 0;
}

void IntersectionPoint::calculatePlanes() {
  const Vector3d& c0 = ownerCentres[0];
  const Vector3d& c1 = ownerCentres[1];
  const Vector3d& c2 = ownerCentres[2];
  const Vector3d e01 = Vector3d::normalize(c0 - c1);
  const Vector3d e12 = Vector3d::normalize(c1 - c2);
  const Vector3d e20 = Vector3d::normalize(c2 - c0);
  // Each plane passes through the point and two owner centres: plane 0 through c0 and c1, plane 1
  // through c1 and c2, plane 2 through c2 and c0. choosePlane relies on this pairing.
  planeNormals[0] = Vector3d::normalize(Vector3d::crossProduct(e01, coord - c0));
  planeNormals[1] = Vector3d::normalize(Vector3d::crossProduct(e12, coord - c1));
  planeNormals[2] = Vector3d::normalize(Vector3d::crossProduct(e20, coord - c2));
  // The order of the owners decides which way the cross products face, so the normals are flipped
  // together where needed to point outwards. Centres (0, 0, 0), (1, 0, 0), (0, 1, 0) with the
  // point at (0, 0, 1) give a volume of -1; normal 0 starts as (0, 1, 0), towards c2, and becomes
  // (0, -1, 0). Inside then means negative against all three.
  if (VolumeSign(c0, c2, coord, c1) < 0)
    for (Vector3d& n : planeNormals) n = -n;
}

bool IntersectionPoint::testProximityLayer1(Vector3d p, float s) {
  lastScale = s;
  // Both sides are squared measures, so no root is taken.
  return p.squaredEuclideanDistance(coord * s) < double(layer1Proximity) * s;
}

bool IntersectionPoint::testProximityLayer1_Mult(Vector3d p) const {
  const double* m = SuperAtom::matrix;
  const double x = coord.x, y = coord.y, z = coord.z;
  // The matrix is read column by column, as OpenGL stores it, with the translation in elements 12
  // to 14.
  const Vector3d moved(narrow(m[0] * x + m[4] * y + m[8] * z + m[12]), narrow(m[1] * x + m[5] * y + m[9] * z + m[13]),
                       narrow(m[2] * x + m[6] * y + m[10] * z + m[14]));
  return p.squaredEuclideanDistance(moved) < layer1Proximity;
}

float IntersectionPoint::pointToPlane(Vector3d n, Vector3d p, float s) const {
  // Normalising makes this a cosine between -1 and 1, not a distance, so values from different
  // planes and points can be compared with each other.
  return Vector3d::dotProduct(n, Vector3d::normalize(p - coord * s));
}

float IntersectionPoint::pointToPlane2(Vector3d planePoint, Vector3d n, Vector3d p) const {
  const Vector3d direction = Vector3d::normalize(p - planePoint);
  const float value = Vector3d::dotProduct(n, direction);
  console::line() << direction.x << " " << n.x << " " << value;
  return value;
}

void IntersectionPoint::planeValues(Vector3d p, float s, float v[3]) const {
  for (int i = 0; i < 3; ++i) v[i] = pointToPlane(planeNormals[i], p, s);
}

bool IntersectionPoint::testLayer2ProxWithoutLoop(Vector3d p, float s) const {
  float v[3];
  planeValues(p, s, v);
  return all3Negative(v);
}

bool IntersectionPoint::latestTestProximityLayer2(Vector3d p, float s) const {
  if (testLayer2ProxWithoutLoop(p, s)) return true;
  // Being inside one point of the group is enough.
  for (int i = 0; i < amountOfExtraPoints; ++i)
    if (extraPoints[i]->testLayer2ProxWithoutLoop(p, s)) return true;
  return false;
}

// Ties for the largest value between N0 and N1 or N1 and N2 choose nothing;
// a tie between N0 and N2 above N1 chooses N2.
IntersectionPoint::PlaneChoice IntersectionPoint::choosePlane(const float v[3]) const {
  PlaneChoice c;
  // The largest value wins, and the ids are those of the two centres its plane passes through.
  // Values 0.2, 0.6, -0.1 choose plane 1 and give ownerIDs[2] and ownerIDs[1].
  if (v[0] > v[1] && v[0] > v[2]) {
    c = {ownerIDs[0], ownerIDs[1], v[0], true};
  } else if (v[1] > v[0] && v[1] > v[2]) {
    c = {ownerIDs[2], ownerIDs[1], v[1], true};
  } else if (v[2] > v[1]) {
    c = {ownerIDs[0], ownerIDs[2], v[2], true};
  }
  return c;
}

float IntersectionPoint::latestTestStillInside(Vector3d p, int& first, float s, int& second) const {
  float v[3];
  planeValues(p, s, v);
  // A second of -2 is the mark for inside that startStillInside looks for; it is replaced only
  // once p proves to be outside.
  second = -2;
  first = -1;
  if (all3Negative(v)) return 0.0f;
  const PlaneChoice c = choosePlane(v);
  first = c.first;
  second = c.second;
  return c.value;
}

int IntersectionPoint::startStillInside(Vector3d p, float s, PlaneChoice& own) const {
  float v[3];
  planeValues(p, s, v);
  if (all3Negative(v)) return -2;
  for (int i = 0; i < amountOfExtraPoints; ++i) {
    int first = 0, second = 0;
    extraPoints[i]->latestTestStillInside(p, first, s, second);
    // A probe inside an extra point ends the whole search as inside, even though it is outside
    // this one. The own choice is filled in only when no point of the group contains p.
    if (second == -2) return -2;
  }
  own = choosePlane(v);
  return 0;
}

// The own plane's choice as the starting best of the two int forms: its
// first plane, with its second in other; -50 and the lowest value when none.
int IntersectionPoint::startingBest(const PlaneChoice& own, int& other, float& best) {
  // Lower than any cosine, so without an own choice the first usable extra value takes over in
  // latestTestStillInside.
  best = -2147483648.0f;
  // other is not written in this case and keeps whatever the caller had in it.
  if (!own.chosen) return -50;
  other = own.second;
  best = own.value;
  return own.first;
}

int IntersectionPoint::latestTestStillInside(Vector3d p, int& other, float s) const {
  PlaneChoice own;
  if (startStillInside(p, s, own) == -2) return -2;
  float best;
  int result = startingBest(own, other, best);
  for (int i = 0; i < amountOfExtraPoints; ++i) {
    int first = 0, second = 0;
    const float value = extraPoints[i]->latestTestStillInside(p, first, s, second);
    // Keeps the largest value of the group: with 0.3 here and extras of 0.5 and 0.4, the ids come
    // from the 0.5 point. A negative second is no owner pair and is passed over.
    if (value > best && second >= 0) {
      best = value;
      result = first;
      other = second;
    }
  }
  return result;
}

int IntersectionPoint::testLeavingToClosestPosPlane(Vector3d p, int& other, float s) const {
  PlaneChoice own;
  if (startStillInside(p, s, own) == -2) return -2;
  float best;
  int result = startingBest(own, other, best);
  // Cosines do not exceed 1, so 2 lets the first positive value in.
  float closest = 2.0f;
  int closestFirst = 0, closestSecond = -1;
  for (int i = 0; i < amountOfExtraPoints; ++i) {
    int first = 0, second = 0;
    const float value = extraPoints[i]->latestTestStillInside(p, first, s, second);
    // Looks for the smallest positive value, the plane p has only just crossed, where
    // latestTestStillInside takes the largest.
    if (value > 0.0f && second >= 0 && value < closest) {
      closest = value;
      closestFirst = first;
      closestSecond = second;
    }
  }
  // An extra point replaces the own choice only when that choice is positive and larger: 0.6 here
  // with extras of 0.2 and 0.4 goes to the 0.2 point. Without an own choice best is far below 0,
  // so the extras are not used and -50 is returned.
  if (closestSecond >= 0 && best > 0.0f && closest < best) {
    result = closestSecond;
    other = closestFirst;
  }
  return result;
}
