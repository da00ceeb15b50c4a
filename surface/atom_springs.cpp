/*
 * Builds the springs between an atom and its near neighbours, sums their pull and notes an atom's
 * grid cells. generateSpringList has to run before calculateForceOnAtom, which walks the
 * springList it fills. One spring object serves both of its ends.
 */
#include "surface/atom_springs.h"

#include <cmath>

#include "molecule/atom.h"
#include "platform/console/console.h"

void generateSpringList(Atom& atom, const std::vector<Atom*>& atoms, std::vector<SpringDirect*>& allSprings) {
  for (const DistanceInfo& entry : atom.closestAtomDistances) {
    // The stored distance is a square, hence the root. A root of 119 gives 11.9 and passes; 120
    // gives 12.0 and is skipped.
    const float d = static_cast<float>(std::sqrt(double(entry.distance)));
    if (double(d) / 10.0 >= 12.0) continue;
    const int other = entry.atomIndex;
    if (other < 0 || other >= static_cast<int>(atoms.size()) || atoms[other] == nullptr) {
      console::line(console::Warning) << "no atom " << other << " for a spring of atom " << atom.index;
      continue;
    }
    SpringDirect* found = nullptr;
    // The pair is sought in either order, because the neighbour's own pass may have made the
    // spring with the ends swapped.
    for (SpringDirect* spring : allSprings)
      if ((spring->atomIndexA == atom.index && spring->atomIndexB == other) ||
          (spring->atomIndexA == other && spring->atomIndexB == atom.index))
        found = spring;
    if (found == nullptr) {
      found = new SpringDirect(atom.mass, atoms[other]->mass, atom.index, other, d);
      allSprings.push_back(found);
    }
    // Nothing here empties springList, so a second call for the same atom lists its springs again.
    atom.springList.push_back(found);
  }
}

void calculateForceOnAtom(const Atom& atom, double force[3]) {
  force[0] = force[1] = force[2] = 0.0;
  for (const SpringDirect* spring : atom.springList) {
    const Mass* end = spring->atomIndexA == atom.index ? spring->massB : spring->massA;
    Vector3d delta = *end->position - atom.localPosition;
    const double length = delta.size();
    // The length has to be taken before normalize discards it. With length 5, rest length 3 and
    // constant 2 the magnitude is 4, a pull towards the far end; a compressed spring gives a
    // negative value and pushes away.
    const double magnitude = (length - spring->restLength) * spring->springConstant;
    delta.normalize();
    const Vector3d pull = delta * static_cast<float>(magnitude);
    force[0] += pull.x;
    force[1] += pull.y;
    force[2] += pull.z;
  }
}

bool setIndicesToGrid(SuperAtom& atom, const int* cells, int count) {
  const bool fits = count >= 0 && count <= SuperAtom::kMaxGridIndices;
  if (!fits)
    console::line(console::Warning) << "atom " << atom.index << " lies in " << count << " grid cells; "
                                    << SuperAtom::kMaxGridIndices << " are noted";
  // A count of 5 keeps 5, 12 keeps the first 8, and a negative count keeps none.
  const int kept = count < 0 ? 0 : (fits ? count : SuperAtom::kMaxGridIndices);
  for (int i = 0; i < kept; ++i) atom.gridIndices[i] = cells[i];
  atom.amountOfGridIndices = kept;
  return fits;
}
