#pragma once
// The per-atom record shared by the reader, the network model, the haptics,
// the view and the surface geometry, which read and write its fields
// directly. Every atom is made as an Atom (molecule/atom.h).
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "math/vector3d.h"
#include "molecule/distance_info.h"
#include "molecule/mass.h"
#include "molecule/sim_state.h"

class Atom;
class Cone;
class IntersectionPoint;
class SpringDirect;

class SuperAtom {
 public:
  // Capacities of the fixed per-atom tables; a write past them is refused.
  static constexpr int kStateArraySize = 22;
  static constexpr int kMaxModeIndices = kStateArraySize - 2;
  static constexpr int kMaxGridIndices = 8;
  static constexpr int kMaxIntersections = 1000;
  static constexpr int kMaxIntersectionPoints = 1000;

  // One link of the atom's cone list; the list owns its cones.
  struct Node {
    Cone* cone = nullptr;
    Node* next = nullptr;
  };

  // contact and push state
  bool water = false;
  bool selected = false;
  std::atomic<int> simulationState{SimStateIdle};
  bool forceRenderMode = false;
  Vector3d initialPosition;
  Vector3d residueColour{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f};
  // [0] selection kind (SimMode), [1] mode count, [2..21] mode indices
  int stateArray[kStateArraySize] = {};
  Vector3d hapticForce;  // newtons
  Vector3d savedForce;   // newtons
  Vector3d initContactPoint;
  bool auxFlagA = false;
  float camZoom = 1.0f;
  Vector3d currentArrowColour{0.0f, 1.0f, 1.0f};
  Vector3d oldKcalForce;  // kcal/mol/A
  Vector3d appliedForce;  // kcal/mol/A
  float forceMagnitude = 0.0f;
  int amountOfCones = 0;

  // identity and positions (scene units, 0.1 A)
  std::string info;
  Vector3d colour;
  Vector3d localPosition;
  Vector3d originalPosition;
  Vector3d deformedPosition;
  Vector3d filePosition;
  float radius = 0.0f;
  float vdwRadius = 0.0f;
  bool inContact = false;
  bool updateStatus = true;
  Vector3d auxVector;
  Vector3d forceRenderVector;

  // network neighbours
  Atom** connectedAtoms = nullptr;
  int amountOfConnectedAtoms = 0;
  std::vector<Atom*> connectedList;
  bool rendered = false;
  float auxScale = 1.0f;
  int integerPosition[3] = {0, 0, 0};
  float initialRadius = 0.0f;
  int index = 0;

  // surface geometry; both tables are allocated on their first entry
  std::unique_ptr<int[]> intersectionList;
  int amountOfIntersections = 0;
  std::vector<int> friendList;
  std::vector<float> floatList;
  std::unique_ptr<IntersectionPoint*[]> intersectionPoints;
  int amountOfIntersectionPoints = 0;

  // springs and grid cells
  std::vector<SpringDirect*> springList;
  Mass* mass = nullptr;
  bool auxFlagB = false;
  int gridIndices[kMaxGridIndices] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int amountOfGridIndices = 0;

  Vector3d newIntersectionA;
  Vector3d newIntersectionB;
  float eqForce = 0.0f;
  std::vector<int> closestAtoms;
  std::vector<DistanceInfo> closestAtomDistances;
  Node* coneListHead = nullptr;
  Node* coneListGrab = nullptr;

  // residue
  std::string element;
  std::string resSeq;
  std::string resName;
  std::string chainID;
  float scale = 1.0f;
  double bFactor = 0.0;

  // Probe radius in scene units; the element tables add it to every van der
  // Waals radius.
  static float hapticRadius;
  static float origHapticRadius;
  static float defaultHapticRadius;
  // scratch values of the sphere builders
  static float theta1, theta2, theta3, ex, ey, ez, px, py, pz;
  // Column-major transform of getMyWorldPosition, shared with the surface
  // probe tests.
  static double matrix[16];
  // Installed by the code that builds cone lists: releases an atom's cones
  // (and anything else of the surface it owns) when the atom goes.
  static void (*releaseSurface)(SuperAtom& atom);

  SuperAtom(const SuperAtom&) = delete;
  SuperAtom& operator=(const SuperAtom&) = delete;

  static void init();

  bool isWater() const;
  void setImWater(bool isWater);
  bool isSelected() const;
  // Deselecting also drops both device forces.
  void setSelected(bool isSelected);
  int getPressed() const;
  void simulateState(int state);
  void changeForceRenderMode(bool outside);
  Vector3d getInitialPosition() const;
  void saveInitialPosition();
  Vector3d getMyResidueColour() const;
  void setMyColour(Vector3d colour);

  int* getStateArray();
  int getStatePosition(int i) const;
  void setModeSelectState(int state);
  void setSliderAmount(int amount);
  bool setStatePosition(int i, int value);
  // n mode indices into elements 2.. and n into element 1; n above 20 is
  // refused.
  bool setArrayOfValues(const int* list, int n);

  Vector3d getMyApplyingForce() const;
  void addAForce(Vector3d force, float magnitude);
  Vector3d getMyForceApplied() const;
  void setSavedForce(Vector3d force);
  void saveForce();
  void setCamZoom(float zoom);
  Vector3d getCurrentArrowColour() const;
  Vector3d getOLDKcalForce() const;
  void setOldKcalForce(double x, double y, double z);
  Vector3d getKcalForce() const;
  void setScaledForce(Vector3d force);
  void addAKcalForce(Vector3d force);
  float getM() const;
  std::string getMyInfo() const;
  Vector3d getMyColour() const;
  Vector3d getMyLocalPosition() const;
  Vector3d* getMyLocalPositionPtr();
  void incMyLocalPosition(float dx, float dy, float dz);
  Vector3d getMyDeformedPosition() const;
  void setMyDeformedPosition(Vector3d position);
  float getRadius() const;
  bool isInContact() const;
  void setContact(bool contact);
  bool getUpdateStatus() const;
  void doesNeedUpdating();
  void addAForceRenderVector(Vector3d v);
  Atom* getConnectedAtom(int i) const;
  int getAmountOfConnectedAtoms() const;
  void createConnectedListPtr();
  void addToMyConnectedList(Atom* atom);
  void readMyPosition(int& x, int& y, int& z) const;
  void setMyPosition(int x, int y, int z);
  int getMyPositionInOriginalList() const;
  Mass* getMass() const;
  float getEQForce() const;
  void setInitEQForce(float value);
  // Push strength 0..1: |hapticForce| over the force scale a and the device
  // maximum b.
  void setEQForce(float a, float b);
  std::string getEle() const;
  std::string getResidue() const;
  std::string getResidueName() const;
  std::string getChainID() const;
  double getMyBFactor() const;
  void setMyBFactor(double value);

  // contact tests (strict)
  bool pointToSphere(Vector3d p) const;
  bool pointToSphereDeformed(Vector3d p) const;
  // The same test about another centre, for a deformed position not yet
  // copied into the node.
  bool pointToSphereDeformedAt(Vector3d p, Vector3d centre) const;
  // How far from its deformed centre the probe touches a node of the given
  // radius at a camera zoom (6 zoom + radius), and the test with centre and
  // reach given, for a search that keeps both apart from the record.
  static double contactReach(float zoom, float sphereRadius);
  static bool withinReach(Vector3d p, Vector3d centre, double reach);
  Vector3d constrainPointToSphere(Vector3d p) const;
  Vector3d constrainPointToSphereDeformed(Vector3d p) const;
  bool hasForce() const;
  bool hasForceApplied() const;

  void scaleAtom(float s, float t);
  void subtractVectorFromLocalPosition(Vector3d c);
  Vector3d getMyWorldPosition() const;

  // Checked appends to the surface tables; false (with a console line) when
  // the table is full.
  bool storeIntersection(int atomIndex);
  bool storeIntersectionPoint(IntersectionPoint* point);

 protected:
  SuperAtom();
  ~SuperAtom();
};
