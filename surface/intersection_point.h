#pragma once
// A point where three atom spheres meet, with the three planes through each
// pair of owner centres and the point that bound the wedge between the
// spheres there. The atom that found the point owns it. Coinciding points of
// other owner sets are linked as extra points without being owned; links
// are undone on both sides when either point goes.
#include <map>
#include <vector>

#include "math/vector3d.h"

class CirclePlane;

class IntersectionPoint {
 public:
  static constexpr int kMaxExtraPoints = 100;
  static constexpr int kMaxCirclePlanes = 6;

  Vector3d coord;
  std::map<int, Vector3d> normals;
  float layer1Proximity = 0.3f;
  int newFeature = 0;
  float lastScale = 0.0f;
  int ownerIDs[3] = {0, 0, 0};
  std::vector<Vector3d> graphicalData;
  Vector3d ownerCentres[3];
  Vector3d planeNormals[3];
  IntersectionPoint* extraPoints[kMaxExtraPoints] = {};
  int amountOfExtraPoints = 0;
  CirclePlane* circlePlanes[kMaxCirclePlanes] = {};

  IntersectionPoint(Vector3d point, int id0, int id1, int id2, Vector3d c0, Vector3d c1, Vector3d c2);
  // The 5th to 7th vectors are the owner centres; nothing reads the others.
  IntersectionPoint(Vector3d point, int id0, int id1, int id2, Vector3d v1, Vector3d v2, Vector3d v3,
                    Vector3d v4, Vector3d c0, Vector3d c1, Vector3d c2, Vector3d v8);
  IntersectionPoint(const IntersectionPoint&) = delete;
  IntersectionPoint& operator=(const IntersectionPoint&) = delete;
  ~IntersectionPoint();

  Vector3d getMyCoord() const { return coord; }
  void getOwnerIDs(int& a, int& b, int& c) const;
  int getNewFeature() const { return newFeature; }
  void addToNormals(Vector3d v, int index);
  void addToMyGraphicalData(Vector3d v);
  // Each owner is one of a, b, c.
  bool doIExist(int a, int b, int c) const;
  bool checkForExtraPointExistance(const IntersectionPoint* q) const;
  // Links q unless it (or its owner set) is already linked; a full list
  // refuses it with a console line.
  void addExtraPoint(IntersectionPoint* q);
  // 1 above 0.5, -1 below -0.5, else 0 (also for NaN).
  static int VolumeSign(Vector3d a, Vector3d b, Vector3d c, Vector3d d);
  void calculatePlanes();
  // GL: the point's ball and its three plane normals.
  void render() const;

  // probe tests (s scales the point)
  bool testProximityLayer1(Vector3d p, float s);
  bool testProximityLayer1_Mult(Vector3d p) const;
  // The cosine of the angle at X s, not a distance; below 0 behind the plane.
  float pointToPlane(Vector3d n, Vector3d p, float s) const;
  float pointToPlane2(Vector3d planePoint, Vector3d n, Vector3d p) const;
  bool testLayer2ProxWithoutLoop(Vector3d p, float s) const;
  bool latestTestProximityLayer2(Vector3d p, float s) const;
  // The plane p leaves the wedge through: its value, with the atom ids on
  // either side in first and second; 0 with second = -2 inside.
  float latestTestStillInside(Vector3d p, int& first, float s, int& second) const;
  // Over this point and its extra points: -2 inside, else the atom p leaves
  // towards with the other side in other; -50 when no plane was chosen.
  int latestTestStillInside(Vector3d p, int& other, float s) const;
  int testLeavingToClosestPosPlane(Vector3d p, int& other, float s) const;

 private:
  struct PlaneChoice {
    int first = -1;
    int second = -2;
    float value = -2147483648.0f;
    bool chosen = false;
  };
  PlaneChoice choosePlane(const float v[3]) const;
  void planeValues(Vector3d p, float s, float v[3]) const;
  // the int forms' common start: -2 when p is inside here or at an extra
  // point, else 0 with this point's own choice
  int startStillInside(Vector3d p, float s, PlaneChoice& own) const;
  static int startingBest(const PlaneChoice& own, int& other, float& best);
  void unlinkExtraPoints();

  // points whose extra lists hold this one
  std::vector<IntersectionPoint*> heldBy;
};
