#pragma once
// The cone from an atom's centre to one circle where its sphere meets a
// neighbour's. Cones come in twins, one in each atom's list; each refers to
// the other without owning it, and a cone that goes clears its twin's
// reference.
#include "math/vector3d.h"

class Atom;

class Cone {
 public:
  Cone* myNeighbour = nullptr;
  Atom* myOwner = nullptr;
  Vector3d localBaseCoord;
  Vector3d apex;
  float radius = 0.0f;
  float height = 0.0f;
  Vector3d planePoint;
  Vector3d planeNormal;
  Vector3d projectedPoint;
  Vector3d closestCirclePoint;

  Cone() = default;
  Cone(Atom* owner, Cone* twin, Vector3d base, Vector3d apex, float radius, float height);
  Cone(const Cone&) = delete;
  Cone& operator=(const Cone&) = delete;
  ~Cone();

  Cone* getMyNeighbour() const { return myNeighbour; }
  void setConeNeighbour(Cone* twin) { myNeighbour = twin; }
  Atom* getMyOwner() const { return myOwner; }
  Vector3d getMyLocalBaseCoord() const { return localBaseCoord; }
  float getMyRadius() const { return radius; }

  void addPlane(Vector3d point, Vector3d normal);
  // p lies strictly behind the plane.
  static bool pointToPlane(Vector3d planePoint, Vector3d normal, Vector3d p);
  bool testMyPlane(Vector3d p) const;
  // p inside the solid cone scaled by s.
  bool checkConeIntersection(Vector3d p, float s) const;
  // p beyond the base, inside the cone's continuation.
  bool reverseCheckConeIntersection(Vector3d p, float s) const;
  // Nearest point to p on the circle of radius (radius - r), scaled by s.
  Vector3d closestVectorOnCircle(Vector3d p, float s, float r);
  // dist = signed distance of b's centre from the circle's plane; true when
  // b's sphere cuts that plane.
  bool checkConeToAtom(const Atom* b, double& dist) const;
  // GL: sets the colour to red at closestCirclePoint; draws no geometry.
  void render() const;
  void serialize() const {}

 private:
  bool insideCone(Vector3d axis, Vector3d dir, Vector3d p, float s) const;
};
