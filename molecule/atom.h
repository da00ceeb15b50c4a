#pragma once
// The concrete atom: one per PDB ATOM/HETATM record and one per network node.
#include <string>
#include <vector>

#include "math/vector3d.h"
#include "molecule/mass.h"
#include "molecule/super_atom.h"

class Atom : public SuperAtom {
 public:
  // radius includes the probe radius; resSeq is stored trimmed. The atom's
  // new Mass is appended to masses.
  Atom(Vector3d position, Vector3d colour, std::string info, float radius, int index,
       std::vector<Mass*>& masses, std::string element, std::string resSeq, std::string resName,
       std::string chainID);
};
