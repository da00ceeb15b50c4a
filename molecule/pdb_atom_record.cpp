#include "molecule/pdb_atom_record.h"

#include "molecule/network_node_rule.h"
#include "molecule/pdb_line.h"

namespace pdb {
namespace {

// Element columns 77-78; short lines and blank columns fall back on the atom
// name, where the symbol of a one-letter element stands in column 14.
void takeElement(const std::string& line, AtomRecord& record) {
  if (line.size() < 76) {
    record.element = trimmed(columns(line, 14, 14));
    return;
  }
  record.element = trimmed(columns(line, 77, 78));
  if (record.element.empty()) {
    record.element = trimmed(columns(line, 14, 15));
    record.elementFromName = true;
  }
}

float sceneUnits(float angstrom) { return static_cast<float>(10.0 * angstrom); }

}  // namespace

std::optional<AtomRecord> readAtomRecord(const std::string& line, AtomLineProblem& problem) {
  problem = AtomLineProblem::None;
  if (line.size() < kLastCoordinateColumn) {
    problem = AtomLineProblem::TooShort;
    return std::nullopt;
  }
  const std::string xText = columns(line, 31, 38);
  const std::string yText = columns(line, 39, 46);
  const std::string zText = columns(line, 47, 54);
  AtomRecord record;
  float fx = 0, fy = 0, fz = 0;
  if (!readNumber(xText, fx) || !readNumber(yText, fy) || !readNumber(zText, fz) ||
      !readNumber(xText, record.x) || !readNumber(yText, record.y) ||
      !readNumber(zText, record.z)) {
    problem = AtomLineProblem::CoordinatesNotNumbers;
    return std::nullopt;
  }
  record.position = Vector3d(sceneUnits(fx), sceneUnits(fy), sceneUnits(fz));
  record.resSeq = columns(line, 23, 26);
  record.chainID = columns(line, 22, 22);
  record.resName = columns(line, 18, 20);
  takeElement(line, record);
  record.info = trimmed(columns(line, 13, 26));
  const NetworkNodeKind node = networkNodeKind(line);
  record.isCAlpha = node == NetworkNodeKind::CAlpha;
  record.isPhosphorus = node == NetworkNodeKind::Phosphorus;
  record.water = line.find(" HOH ") != std::string::npos;
  record.bFactorText = trimmed(columns(line, 61, 66));
  return record;
}

}  // namespace pdb
