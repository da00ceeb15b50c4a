/*
 * Picks network nodes out of fixed-column PDB records, one line at a time. Fields are cut by
 * column, filtered by record, atom name and alternate location, then converted; a field that is
 * missing or not numeric becomes empty text or 0.0 and does not stop the read.
 */
#include "pdb_nodes.h"

#include <fstream>

namespace testdata {
namespace {

// first counts from 1, as PDB columns do. A line ending inside the field gives the part that is
// there.
std::string columns(const std::string& line, std::size_t first, std::size_t count) {
  if (line.size() < first) return {};
  return line.substr(first - 1, count);
}

std::string trimmed(std::string s) {
  const auto begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

double number(const std::string& text) {
  try {
    return std::stod(text);
  } catch (...) {
    return 0.0;
  }
}

}  // namespace

std::vector<PdbNode> readPdbNodes(const std::string& path) {
  std::vector<PdbNode> nodes;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string record = columns(line, 1, 6);
    if (record.rfind("ENDMDL", 0) == 0) break;
    if (record != "ATOM  " && record != "HETATM") continue;
    const std::string name = columns(line, 14, 2);
    // A calcium ion has its name in columns 13-14, so columns 14-15 read "A " and it is not
    // mistaken for a C-alpha.
    const bool cAlpha = name == "CA";
    const bool phosphorus = trimmed(name) == "P";
    const std::string altLoc = columns(line, 17, 1);
    if ((!cAlpha && !phosphorus) || (altLoc != " " && altLoc != "A")) continue;
    PdbNode node;
    node.x = number(columns(line, 31, 8));
    node.y = number(columns(line, 39, 8));
    node.z = number(columns(line, 47, 8));
    node.resName = columns(line, 18, 3);
    node.chainID = columns(line, 22, 1);
    node.resSeq = columns(line, 23, 4);
    node.bFactor = number(trimmed(columns(line, 61, 6)));
    node.nucleicAcid = phosphorus;
    nodes.push_back(node);
  }
  return nodes;
}

}  // namespace testdata
