#pragma once
// One cell of the atom grid: the atoms whose spheres overlap it. The cell
// owns its nodes, not the atoms.
#include "math/vector3d.h"

class Atom;

class Cell {
 public:
  struct Node {
    Atom* atom = nullptr;
    Node* next = nullptr;
  };

  Node* head = nullptr;
  int amountOfAtoms = 0;

  Cell() = default;
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;
  ~Cell();

  void addAtomToBeg(Atom* atom);
  void addAtomToEnd(Atom* atom);
  void deleteAtom(const Atom* atom);
  void printPositions() const;
  // Records in a every other atom of the cell whose sphere overlaps a's;
  // always false.
  bool checkAtomAgainstList(Atom* a) const;
  // The first atom whose sphere contains the point, else null.
  Atom* checkHIPAgainstList(Vector3d point) const;
  int renderMyAtoms() const;
  // GL: the surface points of every atom of the cell.
  int renderMyPoints() const;
  int getMyAmountOfAtoms() const { return amountOfAtoms; }
};
