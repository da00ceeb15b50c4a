#pragma once
// The surface geometry of one atom, kept on its record: the neighbour list,
// the cone list of the circles where its sphere meets its neighbours', the
// points where three spheres meet, the probe tests against them and the
// nearest-atom list. The construction runs per atom: neighbour list (grid),
// calculateCones, calculateNewIntersections, calculateSecondPassIntersections.
// The atom owns its cones and its points; both go with the atom or with
// blanketRemove.
#include <ostream>
#include <vector>

#include "math/vector3d.h"
#include "molecule/atom.h"
#include "surface/atom_table.h"
#include "surface/cone.h"
#include "surface/intersection_point.h"

// The point table holds 999 usable points of its 1000 slots.
constexpr int kUsableIntersectionPoints = SuperAtom::kMaxIntersectionPoints - 1;

// --- neighbours (strict comparisons in double) ---
bool sphereToSphereIntersection(const Atom& atom, const Vector3d& c, float r);
bool sphereToSphereIntersection(const Vector3d& c1, float r1, const Vector3d& c2, float r2);
// Appends index unless it is listed; a full list refuses it with a console
// line (false).
bool addToMyIntersections(Atom& atom, int index);
bool checkMyIntersections(const Atom& atom, int index);
void printIntersectionList(const Atom& atom, const AtomTable& table);

// --- circles and cones ---
// The circle where a sphere of radius rA at the origin meets one of radius
// rB at v: h from this centre to its plane along v, rc its radius. False,
// with h and rc untouched, when the spheres give no real circle (one within
// the other, or coincident centres).
bool calculateCircle(Vector3d v, float rA, float rB, float& h, float& rc);
void calculateCones(Atom& atom, const AtomTable& table);
// True when the cone's circle lies within the cut circle of another
// neighbour at least as large.
bool amIWithinAnotherSphere(const Atom& atom, const AtomTable& table, const Cone* cone);
// One circle lies within the other, in either order.
bool circleInCircle(Vector3d c1, float r1, Vector3d c2, float r2);
void addConeToEnd(Atom& atom, Cone* cone);
void deleteCone(Atom& atom, Cone* cone);
bool deleteIter(Atom& atom, int index);
void findAndDelete(Atom& atom, int index);
// Releases the atom's cones and points and empties its neighbour list.
void blanketRemove(Atom& atom);
bool checkConesExistence(const Atom& atom, int index);
Cone* findConeWithThisNeighbour(const Atom& atom, int index, bool& found);
Vector3d findConeCentreWithThisNeighbour(const Atom& atom, int index, bool& found);
void startConeListGrab(Atom& atom);
Cone* grabCurrentCone(const Atom& atom);
void incrementConeListGrab(Atom& atom);
Cone* checkMyCones(const Atom& atom, Vector3d p);
void printConePositions(const Atom& atom);
void printMyConeOwners(const Atom& atom);

// --- points where three spheres meet ---
// False when the point table filled up; the points found before stay.
bool calculateNewIntersections(Atom& atom, const AtomTable& table);
bool calculateSecondPassIntersections(Atom& atom);
// Takes ownership of p. A full table refuses it with a console line, frees
// it and returns false.
bool addToMyIntersectionPoints(Atom& atom, IntersectionPoint* p);
bool checkForCompleteContainment(const Atom& atom, const Vector3d& p, const AtomTable& table);
bool pointToSphere_threshold(const Atom& atom, Vector3d p);
bool checkPointExistence(const Atom& atom, int a, int b);
bool checkPointExistence(const Atom& atom, Vector3d p);
bool checkForSimilarPoints(const Atom& atom, IntersectionPoint* q);
bool checkForPointProx(const Atom& atom, const IntersectionPoint* q);
void printIntersectionPoints(const Atom& atom);
void printPointPositions(const Atom& atom);
// Retired; they only say so.
void removeFromIntersectionList(Atom& atom, int index);
void removeIntersectionData(Atom& atom, const AtomTable& table);
// GL: each point in the atom's colour.
void renderPoints(const Atom& atom);

// --- probe tests and nearest atoms ---
bool pointToSphere_LowThreshold(const Atom& atom, Vector3d p);
bool penetrationCheck(const Atom& atom, Vector3d p, const AtomTable& table);
IntersectionPoint* checkMyPointsLayer1(Atom& atom, Vector3d p);
IntersectionPoint* checkMyPointsLayer1_Mult(const Atom& atom, Vector3d p);
void addFriend(Atom& atom, int index);
bool checkMyFriends(const Atom& atom, int index);
void calculateClosestAtoms(Atom& atom, const AtomTable& table);
// GL: one darkening light at each of the up to 8 nearest atoms, then the
// atom's sphere.
void render(Atom& atom, bool withHydrogens, bool withWater, bool lights, const AtomTable& table);
void renderRES(const Atom& atom, Vector3d colour, bool withHydrogens, bool withWater, bool lights,
               const AtomTable& table);
extern float darklight[4];

// --- binary records (little-endian, strings as int32 count and bytes) ---
void serializeGeneralInfo(const Atom& atom, std::ostream& out);
void serializeSpaceFilling(const Atom& atom, std::ostream& out);
void serializeXRK(const Atom& atom, std::ostream& out);
void setInitContactPoint(Atom& atom, Vector3d v);
