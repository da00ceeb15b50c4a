/*
 * Maintains one cell's linked list of atoms and answers overlap and containment queries by walking
 * it. Duplicates are not checked for, and amountOfAtoms follows the adds and deletes made through
 * the methods.
 */
#include "surface/cell.h"

#include "platform/console/console.h"
#include "surface/atom_surface.h"

// Nodes are the cell's; freeing them here keeps a cell from leaking them.
Cell::~Cell() {
  while (head != nullptr) {
    Node* next = head->next;
    delete head;
    head = next;
  }
}

void Cell::addAtomToBeg(Atom* atom) {
  head = new Node{atom, head};
  ++amountOfAtoms;
}

void Cell::addAtomToEnd(Atom* atom) {
  Node** end = &head;
  while (*end != nullptr) end = &(*end)->next;
  *end = new Node{atom, nullptr};
  ++amountOfAtoms;
}

void Cell::deleteAtom(const Atom* atom) {
  for (Node** place = &head; *place != nullptr; place = &(*place)->next)
    if ((*place)->atom == atom) {
      Node* node = *place;
      *place = node->next;
      delete node;
      --amountOfAtoms;
      // Only the first node holding this pointer goes. Leaving at once also matters because the
      // loop step would dereference *place, which is null after the last node is removed.
      return;
    }
}

void Cell::printPositions() const {
  console::line() << "";
  for (const Node* node = head; node != nullptr; node = node->next) {
    const Vector3d p = node->atom->localPosition;
    console::line() << p.x << " " << p.y << " " << p.z;
  }
}

bool Cell::checkAtomAgainstList(Atom* a) const {
  for (const Node* node = head; node != nullptr; node = node->next) {
    const Atom* b = node->atom;
    // Identity goes by index, so an atom that is itself in the cell does not become its own
    // neighbour. One met again through another cell is not listed twice, as addToMyIntersections
    // checks for that.
    if (b->index != a->index && sphereToSphereIntersection(*b, a->localPosition, a->radius))
      addToMyIntersections(*a, b->index);
  }
  return false;
}

Atom* Cell::checkHIPAgainstList(Vector3d point) const {
  // Where spheres overlap, the atom nearest the head wins, so the order of adding decides the
  // answer.
  for (const Node* node = head; node != nullptr; node = node->next)
    if (node->atom->pointToSphere(point)) return node->atom;
  return nullptr;
}

int Cell::renderMyAtoms() const {
  int count = 0;
  for (const Node* node = head; node != nullptr; node = node->next) ++count;
  return count;
}
