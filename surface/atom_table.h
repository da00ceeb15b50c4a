#pragma once
// The atoms of one structure indexed by their index, as the surface code
// takes them: an array of atom pointers or a vector of them. An index
// outside the table, or an empty entry, reads as null.
#include <vector>

class Atom;

class AtomTable {
 public:
  AtomTable(Atom* const* atoms, int count) : atoms_(atoms), count_(count < 0 ? 0 : count) {}
  AtomTable(const std::vector<Atom*>& atoms) : atoms_(atoms.data()), count_(static_cast<int>(atoms.size())) {}

  Atom* operator[](int index) const { return index >= 0 && index < count_ ? atoms_[index] : nullptr; }
  int size() const { return count_; }

 private:
  Atom* const* atoms_;
  int count_;
};
