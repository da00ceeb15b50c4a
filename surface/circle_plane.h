#pragma once
// A plane between two atoms that tells on which atom's side a point lies.
#include "math/vector3d.h"

class Atom;

class CirclePlane {
 public:
  Vector3d normal;
  Vector3d point;
  int positiveID = 0;
  int negativeID = 0;
  Atom* atomA = nullptr;
  Atom* atomB = nullptr;

  CirclePlane(Vector3d point, Vector3d normal, int positiveID, int negativeID);
  CirclePlane(Vector3d point, Vector3d normal, Atom* a, Atom* b);

  // c = normal . normalize(p - point); positiveID when c > 0, else negativeID.
  int pointRelativeToPlane(Vector3d p, float& c) const;
  int pointRelativeToPlane_PRINT(Vector3d p) const;
  // Chooses between the two atoms by which side their own centres lie on,
  // stores the choice in positiveID (the other in negativeID) and returns it.
  int pointRelativeToPlaneNEW(Vector3d p, float& c);
};
