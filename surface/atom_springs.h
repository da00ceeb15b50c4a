#pragma once
// Springs between an atom and its near neighbours, the force they exert on
// it, and the grid cells that hold it.
#include <vector>

#include "surface/spring_direct.h"

class Atom;
class SuperAtom;

// One spring to every entry of the atom's closestAtomDistances nearer than
// 12 A, shared with the neighbour when it already made it; new springs go
// to allSprings, which owns them. Entries whose index is not an atom of
// atoms are skipped.
void generateSpringList(Atom& atom, const std::vector<Atom*>& atoms, std::vector<SpringDirect*>& allSprings);
// The summed Hooke force of the atom's springs.
void calculateForceOnAtom(const Atom& atom, double force[3]);
// Stores the cells in gridIndices. More than its 8 slots: the first 8 are
// kept and false is returned after a console line.
bool setIndicesToGrid(SuperAtom& atom, const int* cells, int count);
