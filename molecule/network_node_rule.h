#pragma once
// Which ATOM/HETATM lines make elastic network nodes. The PDB reader and the
// reader of the processed network files judge lines by this one rule, so a
// network read back from its stored lines has the nodes, in the order, that
// its stored modes belong to.
#include <set>
#include <string>

enum class NetworkNodeKind { None, CAlpha, Phosphorus };

struct NetworkNodeName {
  NetworkNodeKind kind = NetworkNodeKind::None;
  // The name stands one column off the PDB alignment ("CA  " from column 13,
  // as several simulation packages write it).
  bool misaligned = false;
};

// Columns 14-15 exactly "CA": the C-alpha atom of an amino acid (a calcium
// ion's name starts in column 13, so its columns 14-15 are "A "). Columns
// 14-15 trimmed "P": the phosphorus atom of a nucleotide. An ATOM record of
// a standard amino acid whose name field (columns 13-16) trimmed is "CA", or
// of a nucleotide whose name field trimmed is "P", is a node whatever the
// name's alignment; HETATM records keep the column rule.
NetworkNodeName networkNodeName(const std::string& line);

// Only the first alternate location met of an atom is read: each alternate
// C-alpha would become a node of its own. An atom is its chain, residue
// number, insertion code and name (columns 22-27 and 13-16).
class AlternateLocations {
 public:
  // True for a line with an alternate location indicator (column 17) whose
  // atom already had one.
  bool isRepeat(const std::string& line);

 private:
  std::set<std::string> atomsMet_;
};
