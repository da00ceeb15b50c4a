#pragma once
// One elastic network node as the readers deliver it: a C-alpha atom of an
// amino acid or the phosphorus atom of a nucleotide.
#include <string>

#include "math/vector3d.h"

struct XRKBackboneData {
  Vector3d position;  // scene units
  std::string chainID;
  std::string resName;
  std::string resSeq;
  float nextDistance = 0.0f;  // angstrom to the next node of the chain
  double bFactor = 0.0;
  bool nucleicAcid = false;
  // The entry of the model's pdbLines the node was read from, -1 for a node
  // made without one: the C-alpha export writes node k from this line.
  int storedLine = -1;
};
