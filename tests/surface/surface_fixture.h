#pragma once
// Atoms of given centres and radii, indexed 0.., for the surface tests.
#include <memory>
#include <vector>

#include "molecule/atom.h"
#include "surface/atom_surface.h"

namespace testsurface {

class Spheres {
 public:
  Atom& add(Vector3d centre, float radius, std::string element = "C") {
    const int index = static_cast<int>(owned.size());
    owned.push_back(std::make_unique<Atom>(centre, Vector3d(0.5f, 0.5f, 0.5f), "atom " + std::to_string(index),
                                           radius, index, masses, element, "1", "ALA", "A"));
    table.push_back(owned.back().get());
    return *owned.back();
  }
  Atom& operator[](int i) { return *table[i]; }
  // every overlapping pair as neighbours of each other
  void linkAll() {
    for (Atom* a : table)
      for (Atom* b : table)
        if (a != b && sphereToSphereIntersection(*a, b->localPosition, b->radius)) addToMyIntersections(*a, b->index);
  }
  std::vector<Atom*> table;

 private:
  std::vector<Mass*> masses;
  std::vector<std::unique_ptr<Atom>> owned;
};

}  // namespace testsurface
