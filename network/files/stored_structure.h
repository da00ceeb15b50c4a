#pragma once
// What the stored lines of an .hdv make, gathered apart from the model so
// that a refused file changes nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "math/vector3d.h"
#include "molecule/network_node_rule.h"
#include "network/model/xrk_backbone_data.h"

namespace network {

struct StoredStructure {
  // Files written by other builds keep every alternate location of an atom
  // as a node; ours keep only the first, as the PDB reader does.
  bool everyAlternateLocation = true;
  std::vector<std::vector<XRKBackboneData>> chains;
  std::vector<std::string> chainIDs;
  std::vector<std::string> residues;
  std::vector<std::string> seqNums;
  std::string currentChainID;
  int currentChain = -1;
  Vector3d centreSum;
  int atomLines = 0;
  std::size_t nodes = 0;
  AlternateLocations alternates;
};

}  // namespace network
