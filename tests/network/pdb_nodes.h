#pragma once
// Network nodes read straight from a PDB file, for tests and benchmarks that
// need real structures without the full reader: C-alpha atoms (columns 14-15
// "CA") and nucleic-acid phosphorus atoms of ATOM/HETATM records, first model
// only, first alternate location only. Positions are in angstrom as written.
#include <string>
#include <vector>

namespace testdata {

struct PdbNode {
  double x = 0.0, y = 0.0, z = 0.0;
  std::string chainID;
  std::string resName;
  std::string resSeq;
  double bFactor = 0.0;
  bool nucleicAcid = false;
};

// Empty when the file cannot be read.
std::vector<PdbNode> readPdbNodes(const std::string& path);

}  // namespace testdata
