/*
 * Holds the state of one atom and tests whether a point touches it. Positions come in stages:
 * originalPosition is the base, scaleAtom() derives localPosition from it, and deformedPosition is
 * set from outside. Forces are kept apart as well: hapticForce is the live one, savedForce can
 * keep a copy of it through saveForce(), and appliedForce is a sum built through addAKcalForce().
 * The probe radii and the matrix behind getMyWorldPosition() are statics, so a change to them
 * concerns all atoms at once.
 */
#include "molecule/super_atom.h"

#include "platform/console/console.h"

float SuperAtom::hapticRadius = 15.2f;
float SuperAtom::origHapticRadius = 15.2f;
float SuperAtom::defaultHapticRadius = 15.2f;
float SuperAtom::theta1 = 0.0f, SuperAtom::theta2 = 0.0f, SuperAtom::theta3 = 0.0f;
float SuperAtom::ex = 0.0f, SuperAtom::ey = 0.0f, SuperAtom::ez = 0.0f;
float SuperAtom::px = 0.0f, SuperAtom::py = 0.0f, SuperAtom::pz = 0.0f;
double SuperAtom::matrix[16] = {};
void (*SuperAtom::releaseSurface)(SuperAtom&) = nullptr;

namespace {

float narrow(double value) { return static_cast<float>(value); }

// Moves p out onto the sphere (c, r) when it lies inside; a point at the very
// centre has no direction to move in and stays.
Vector3d pushOntoSphere(Vector3d p, const Vector3d& c, double r) {
  const double d = p.euclideanDistance(c);
  if (!(d < r) || d == 0.0) return p;
  // f is negative inside the sphere, which turns the step towards c into one away from it: d = 3
  // and r = 5 give f = -2/3, an outward step of 2.
  const double f = (d - r) / d;
  return {narrow(p.x + (double(c.x) - p.x) * f), narrow(p.y + (double(c.y) - p.y) * f),
          narrow(p.z + (double(c.z) - p.z) * f)};
}

}  // namespace

SuperAtom::SuperAtom() = default;

// The cones and points the surface code hung on the atom go back to it.
SuperAtom::~SuperAtom() {
  // The mass is owned and goes first, so the releaseSurface callback must not use it.
  delete mass;
  if (releaseSurface != nullptr) releaseSurface(*this);
}

// Resets values shared by all atoms, not those of this one; matrix keeps its contents.
void SuperAtom::init() { theta1 = theta2 = theta3 = ex = ey = ez = px = py = pz = 0.0f; }

bool SuperAtom::isWater() const { return water; }
void SuperAtom::setImWater(bool isWater) { water = isWater; }
bool SuperAtom::isSelected() const { return selected; }

void SuperAtom::setSelected(bool isSelected) {
  selected = isSelected;
  // Deselecting drops the live and the saved force together, so hasForceApplied() and hasForce()
  // turn false; appliedForce and oldKcalForce stay.
  if (!isSelected) {
    hapticForce = Vector3d();
    savedForce = Vector3d();
  }
}

int SuperAtom::getPressed() const { return simulationState.load(); }
void SuperAtom::simulateState(int state) { simulationState.store(state); }
void SuperAtom::changeForceRenderMode(bool outside) { forceRenderMode = outside; }
Vector3d SuperAtom::getInitialPosition() const { return initialPosition; }
void SuperAtom::saveInitialPosition() { initialPosition = deformedPosition; }
Vector3d SuperAtom::getMyResidueColour() const { return residueColour; }
void SuperAtom::setMyColour(Vector3d c) { residueColour = c; }

int* SuperAtom::getStateArray() { return stateArray; }

int SuperAtom::getStatePosition(int i) const {
  if (i < 0 || i >= kStateArraySize) return 0;
  return stateArray[i];
}

void SuperAtom::setModeSelectState(int state) { stateArray[0] = state; }
// Shares slot 1 with the count written by setArrayOfValues(), so the later call wins.
void SuperAtom::setSliderAmount(int amount) { stateArray[1] = amount; }

bool SuperAtom::setStatePosition(int i, int value) {
  if (i < 0 || i >= kStateArraySize) {
    console::line(console::Warning) << "mode state position " << i << " is outside the "
                                    << kStateArraySize << " slots of atom " << index;
    return false;
  }
  stateArray[i] = value;
  return true;
}

bool SuperAtom::setArrayOfValues(const int* list, int n) {
  if (n < 0 || n > kMaxModeIndices) {
    console::line(console::Warning) << "refused " << n << " mode indices for atom " << index
                                    << ": it holds at most " << kMaxModeIndices;
    return false;
  }
  // Slot 1 holds the count and the indices follow from slot 2: {7, 8, 9} sets slot 1 to 3 and
  // fills slots 2 to 4. Slots past those keep older values, so readers must stop at the count. A
  // refused list changes nothing.
  stateArray[1] = n;
  for (int i = 0; i < n; ++i) stateArray[2 + i] = list[i];
  return true;
}

Vector3d SuperAtom::getMyApplyingForce() const { return hapticForce; }

// The magnitude is stored as given, not derived from force; the caller keeps the two in step.
void SuperAtom::addAForce(Vector3d force, float magnitude) {
  hapticForce = force;
  forceMagnitude = magnitude;
}

Vector3d SuperAtom::getMyForceApplied() const { return savedForce; }
void SuperAtom::setSavedForce(Vector3d force) { savedForce = force; }
void SuperAtom::saveForce() { savedForce = hapticForce; }
void SuperAtom::setCamZoom(float zoom) { camZoom = zoom; }
Vector3d SuperAtom::getCurrentArrowColour() const { return currentArrowColour; }
Vector3d SuperAtom::getOLDKcalForce() const { return oldKcalForce; }
void SuperAtom::setOldKcalForce(double x, double y, double z) { oldKcalForce = {narrow(x), narrow(y), narrow(z)}; }
Vector3d SuperAtom::getKcalForce() const { return appliedForce; }
void SuperAtom::setScaledForce(Vector3d force) { appliedForce = force; }
void SuperAtom::addAKcalForce(Vector3d force) { appliedForce = appliedForce + force; }
float SuperAtom::getM() const { return forceMagnitude; }
std::string SuperAtom::getMyInfo() const { return info; }
Vector3d SuperAtom::getMyColour() const { return colour; }
Vector3d SuperAtom::getMyLocalPosition() const { return localPosition; }
Vector3d* SuperAtom::getMyLocalPositionPtr() { return &localPosition; }
void SuperAtom::incMyLocalPosition(float dx, float dy, float dz) { localPosition = localPosition + Vector3d(dx, dy, dz); }
Vector3d SuperAtom::getMyDeformedPosition() const { return deformedPosition; }
void SuperAtom::setMyDeformedPosition(Vector3d position) { deformedPosition = position; }
float SuperAtom::getRadius() const { return radius; }
bool SuperAtom::isInContact() const { return inContact; }
void SuperAtom::setContact(bool contact) { inContact = contact; }
bool SuperAtom::getUpdateStatus() const { return updateStatus; }
void SuperAtom::doesNeedUpdating() {}
void SuperAtom::addAForceRenderVector(Vector3d v) { forceRenderVector = v; }
// Valid only after createConnectedListPtr(), and i must be from 0 to below
// getAmountOfConnectedAtoms(); nothing is checked here.
Atom* SuperAtom::getConnectedAtom(int i) const { return connectedAtoms[i]; }
int SuperAtom::getAmountOfConnectedAtoms() const { return amountOfConnectedAtoms; }

// Takes a raw pointer into connectedList. A later addToMyConnectedList() can reallocate the
// vector, which leaves that pointer dangling and the count too low, so call this after the last
// atom has been added.
void SuperAtom::createConnectedListPtr() {
  connectedAtoms = connectedList.data();
  amountOfConnectedAtoms = static_cast<int>(connectedList.size());
}

void SuperAtom::addToMyConnectedList(Atom* atom) { connectedList.push_back(atom); }

void SuperAtom::readMyPosition(int& x, int& y, int& z) const {
  x = integerPosition[0];
  y = integerPosition[1];
  z = integerPosition[2];
}

void SuperAtom::setMyPosition(int x, int y, int z) {
  integerPosition[0] = x;
  integerPosition[1] = y;
  integerPosition[2] = z;
}

int SuperAtom::getMyPositionInOriginalList() const { return index; }
Mass* SuperAtom::getMass() const { return mass; }
float SuperAtom::getEQForce() const { return eqForce; }
void SuperAtom::setInitEQForce(float value) { eqForce = value; }
void SuperAtom::setEQForce(float a, float b) { eqForce = narrow(double(hapticForce.size()) / a / b); }
std::string SuperAtom::getEle() const { return element; }
std::string SuperAtom::getResidue() const { return resSeq; }
std::string SuperAtom::getResidueName() const { return resName; }
std::string SuperAtom::getChainID() const { return chainID; }
double SuperAtom::getMyBFactor() const { return bFactor; }
void SuperAtom::setMyBFactor(double value) { bFactor = value; }

// Compares squares, which spares the root; a point exactly on the surface is outside.
bool SuperAtom::pointToSphere(Vector3d p) const {
  return p.squaredEuclideanDistance(localPosition) < double(radius) * radius;
}

bool SuperAtom::pointToSphereDeformed(Vector3d p) const { return pointToSphereDeformedAt(p, deformedPosition); }

bool SuperAtom::pointToSphereDeformedAt(Vector3d p, Vector3d centre) const {
  return withinReach(p, centre, contactReach(camZoom, radius));
}

// At zoom 1 an atom of radius 32 is touched within 6 + 32 = 38.
double SuperAtom::contactReach(float zoom, float sphereRadius) { return 6.0 * zoom + sphereRadius; }

bool SuperAtom::withinReach(Vector3d p, Vector3d centre, double reach) {
  return p.squaredEuclideanDistance(centre) < reach * reach;
}

Vector3d SuperAtom::constrainPointToSphere(Vector3d p) const { return pushOntoSphere(p, localPosition, radius); }

Vector3d SuperAtom::constrainPointToSphereDeformed(Vector3d p) const {
  // This sphere has radius 12 * camZoom and leaves the atom's own radius out, unlike
  // contactReach().
  return pushOntoSphere(p, deformedPosition, 6.0 * camZoom * 2.0);
}

bool SuperAtom::hasForceApplied() const { return !savedForce.isZero(); }
bool SuperAtom::hasForce() const { return !savedForce.isZero() && !hapticForce.isZero(); }

void SuperAtom::scaleAtom(float s, float t) {
  scale = s;
  auxScale = t;
  // Both results come from unscaled values, so repeated calls do not compound: vdwRadius 17 and a
  // probe of 15.2 at s = 0.5 give 8.5 + 7.6 = 16.1 each time.
  radius = narrow(double(vdwRadius) * s + double(origHapticRadius) * s);
  localPosition = originalPosition * s;
}

void SuperAtom::subtractVectorFromLocalPosition(Vector3d c) {
  originalPosition = originalPosition - c;
  // This drops any scale from localPosition while radius keeps it, so scaleAtom() has to follow
  // where a scale is in use.
  localPosition = originalPosition;
}

Vector3d SuperAtom::getMyWorldPosition() const {
  // The matrix is column-major, as OpenGL stores it, with the translation in elements 12 to 14.
  // The bottom row is ignored, so the transform must be affine.
  const double* m = matrix;
  const double x = localPosition.x, y = localPosition.y, z = localPosition.z;
  return {narrow(m[0] * x + m[4] * y + m[8] * z + m[12]), narrow(m[1] * x + m[5] * y + m[9] * z + m[13]),
          narrow(m[2] * x + m[6] * y + m[10] * z + m[14])};
}

bool SuperAtom::storeIntersection(int atomIndex) {
  if (amountOfIntersections >= kMaxIntersections) {
    console::line(console::Warning) << "neighbour table of atom " << index << " is full ("
                                    << kMaxIntersections << "); atom " << atomIndex << " not added";
    return false;
  }
  // Allocated at full size on the first neighbour, so the table never grows or moves.
  if (!intersectionList) intersectionList = std::make_unique<int[]>(kMaxIntersections);
  intersectionList[amountOfIntersections++] = atomIndex;
  return true;
}

// Only the pointer is stored, and freeing the array does not free the points; on false the atom
// has not taken the point.
bool SuperAtom::storeIntersectionPoint(IntersectionPoint* point) {
  if (amountOfIntersectionPoints >= kMaxIntersectionPoints) {
    console::line(console::Warning) << "surface point table of atom " << index << " is full ("
                                    << kMaxIntersectionPoints << ")";
    return false;
  }
  if (!intersectionPoints) intersectionPoints = std::make_unique<IntersectionPoint*[]>(kMaxIntersectionPoints);
  intersectionPoints[amountOfIntersectionPoints++] = point;
  return true;
}
