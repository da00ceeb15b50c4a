// The atom's singly linked list of cones, and the release of everything of
// the surface an atom owns.
#include "platform/console/console.h"
#include "surface/atom_surface.h"
#include "surface/surface_ownership.h"

namespace {

// A neighbour is known only through the twin's owner, so a cone whose twin has gone matches no
// index in the searches below.
bool twinOwnedBy(const Cone* cone, int index) {
  return cone->myNeighbour != nullptr && cone->myNeighbour->myOwner != nullptr &&
         cone->myNeighbour->myOwner->index == index;
}

// Unlinks the node after previous (or the head when previous is null) and
// frees it with its cone.
void releaseNode(SuperAtom& atom, SuperAtom::Node* previous, SuperAtom::Node* node) {
  (previous == nullptr ? atom.coneListHead : previous->next) = node->next;
  // Moves the walking cursor off the node before it is freed; otherwise grabCurrentCone would read
  // released memory.
  if (atom.coneListGrab == node) atom.coneListGrab = node->next;
  // The cone's destructor clears the twin's reference to it, but the twin itself stays in its own
  // atom's list.
  delete node->cone;
  delete node;
}

}  // namespace

void releaseAtomSurface(SuperAtom& atom) {
  while (atom.coneListHead != nullptr) {
    // Releasing the head each time needs no previous node, and the loop ends when the list is
    // empty.
    releaseNode(atom, nullptr, atom.coneListHead);
    --atom.amountOfCones;
  }
  atom.coneListGrab = nullptr;
  for (int i = 0; i < atom.amountOfIntersectionPoints; ++i) delete atom.intersectionPoints[i];
  // The slots keep their old pointers; the zero count is what stops a second release from deleting
  // the points again.
  atom.amountOfIntersectionPoints = 0;
}

// The hook is static and so shared by all atoms. addConeToEnd sets it on each call, which puts it
// in place before a cone added there needs releasing; setting it again changes nothing.
void takeSurfaceOwnership() { SuperAtom::releaseSurface = &releaseAtomSurface; }

void addConeToEnd(Atom& atom, Cone* cone) {
  takeSurfaceOwnership();
  auto* node = new SuperAtom::Node{cone, nullptr};
  SuperAtom::Node** end = &atom.coneListHead;
  while (*end != nullptr) end = &(*end)->next;
  *end = node;
  ++atom.amountOfCones;
}

void deleteCone(Atom& atom, Cone* cone) {
  SuperAtom::Node* previous = nullptr;
  for (SuperAtom::Node* node = atom.coneListHead; node != nullptr; previous = node, node = node->next) {
    if (node->cone != cone) continue;
    const bool wasFirst = previous == nullptr;
    // Read before releaseNode, which destroys the cone and its link with it.
    Cone* twin = cone->myNeighbour;
    releaseNode(atom, previous, node);
    --atom.amountOfCones;
    // Only a cone at the head of the list takes its twin along; one further back leaves the twin
    // listed, without a partner. For twins that refer to each other the recursion stops after one
    // step, because the cone's destructor has already cleared the twin's myNeighbour.
    if (wasFirst && twin != nullptr && twin->myOwner != nullptr) deleteCone(*twin->myOwner, twin);
    return;
  }
}

bool deleteIter(Atom& atom, int index) {
  SuperAtom::Node* previous = nullptr;
  for (SuperAtom::Node* node = atom.coneListHead; node != nullptr; previous = node, node = node->next) {
    if (!twinOwnedBy(node->cone, index)) continue;
    // Removes the first match and returns, so an atom with several cones to the same neighbour
    // needs repeated calls until false comes back.
    releaseNode(atom, previous, node);
    --atom.amountOfCones;
    return true;
  }
  return false;
}

void findAndDelete(Atom& atom, int index) {
  SuperAtom::Node* head = atom.coneListHead;
  if (head != nullptr && twinOwnedBy(head->cone, index)) releaseNode(atom, nullptr, head);
}

void blanketRemove(Atom& atom) {
  releaseAtomSurface(atom);
  // releaseAtomSurface leaves the neighbour list alone, so it is emptied here by its count.
  atom.amountOfIntersections = 0;
}

Cone* findConeWithThisNeighbour(const Atom& atom, int index, bool& found) {
  for (const SuperAtom::Node* node = atom.coneListHead; node != nullptr; node = node->next)
    if (twinOwnedBy(node->cone, index)) {
      found = true;
      return node->cone;
    }
  found = false;
  return nullptr;
}

bool checkConesExistence(const Atom& atom, int index) {
  bool found = false;
  findConeWithThisNeighbour(atom, index, found);
  return found;
}

Vector3d findConeCentreWithThisNeighbour(const Atom& atom, int index, bool& found) {
  const Cone* cone = findConeWithThisNeighbour(atom, index, found);
  // These filler coordinates could also be a real centre, so the caller has to go by found and not
  // by the vector.
  return found ? cone->localBaseCoord : Vector3d(-6, -6, -6);
}

// Each atom has a single cursor, so two walks over the same atom cannot be interleaved. Start,
// then grab and increment until the grab gives null.
void startConeListGrab(Atom& atom) { atom.coneListGrab = atom.coneListHead; }

Cone* grabCurrentCone(const Atom& atom) { return atom.coneListGrab != nullptr ? atom.coneListGrab->cone : nullptr; }

void incrementConeListGrab(Atom& atom) {
  if (atom.coneListGrab != nullptr) atom.coneListGrab = atom.coneListGrab->next;
}

Cone* checkMyCones(const Atom& atom, Vector3d p) {
  for (const SuperAtom::Node* node = atom.coneListHead; node != nullptr; node = node->next)
    if (node->cone->checkConeIntersection(p, atom.scale)) return node->cone;
  return nullptr;
}

void printConePositions(const Atom& atom) {
  console::line() << atom.info << "  amount of cones: " << atom.amountOfCones;
}

void printMyConeOwners(const Atom& atom) {
  console::line() << "IAM: " << atom.info;
  for (const SuperAtom::Node* node = atom.coneListHead; node != nullptr; node = node->next) {
    const Cone* twin = node->cone->myNeighbour;
    // A cone without a twin prints an empty line, which keeps one line per cone.
    console::line() << (twin != nullptr && twin->myOwner != nullptr ? twin->myOwner->info : std::string());
  }
}
