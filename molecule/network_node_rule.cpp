/*
 * Judges from the fixed columns of a PDB line whether it makes a network node. networkNodeName
 * tries columns 14-15 first and falls back on byNameField, which also demands a listed residue.
 * AlternateLocations works apart from both and keeps state, so its answer depends on the lines it
 * was given before.
 */
#include "molecule/network_node_rule.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "molecule/pdb_line.h"

namespace {

using pdb::columns;

std::string trimmedColumns(const std::string& line, std::size_t first, std::size_t last) {
  return pdb::trimmed(columns(line, first, last));
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The twenty amino acids and the two the genetic code adds.
constexpr std::array<std::string_view, 22> kAminoAcids = {
    "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE", "LEU",
    "LYS", "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL", "SEC", "PYL"};
constexpr std::array<std::string_view, 12> kNucleotides = {"A",  "C",  "G",  "U",  "T",  "I",
                                                            "DA", "DC", "DG", "DT", "DU", "DI"};

// The kind an ATOM record's name field gives, read without its alignment.
NetworkNodeKind byNameField(const std::string& line) {
  if (trimmedColumns(line, 1, 6) != "ATOM") return NetworkNodeKind::None;
  const std::string name = trimmedColumns(line, 13, 16);
  const std::string residue = trimmedColumns(line, 18, 20);
  // A calcium ion's trimmed name is CA as well; its residue name, also CA, is not listed, so it
  // gives None.
  if (name == "CA" && listed(kAminoAcids, residue)) return NetworkNodeKind::CAlpha;
  if (name == "P" && listed(kNucleotides, residue)) return NetworkNodeKind::Phosphorus;
  return NetworkNodeKind::None;
}

}  // namespace

NetworkNodeName networkNodeName(const std::string& line) {
  const std::string name = columns(line, 14, 15);
  if (name == "CA") return {NetworkNodeKind::CAlpha, false};
  if (pdb::trimmed(name) == "P") return {NetworkNodeKind::Phosphorus, false};
  const NetworkNodeKind kind = byNameField(line);
  return {kind, kind != NetworkNodeKind::None};
}

bool AlternateLocations::isRepeat(const std::string& line) {
  if (line.size() < 17 || line[16] == ' ') return false;
  // Asking also records the atom, so a second call with the same line returns true. Lines with a
  // blank indicator returned above and are not remembered.
  return !atomsMet_.insert(columns(line, 22, 27) + columns(line, 13, 16)).second;
}
