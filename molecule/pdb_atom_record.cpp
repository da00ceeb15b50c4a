#include "molecule/pdb_atom_record.h"

#include <cmath>

#include "molecule/network_node_rule.h"
#include "molecule/pdb_line.h"
#include "molecule/scene_units.h"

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

float sceneUnits(float angstrom) { return static_cast<float>(kSceneUnitsPerAngstrom * angstrom); }

enum class CoordinateReading { Number, NotANumber, OutOfRange };

// The field read both as the float the position is made from and as the
// double the node coordinates keep, each straight from the text.
CoordinateReading readCoordinate(const std::string& text, float& single, double& angstrom) {
  if (!readNumber(text, angstrom)) return CoordinateReading::NotANumber;
  if (std::fabs(angstrom) > kMaxCoordinateMagnitude) return CoordinateReading::OutOfRange;
  return readNumber(text, single) ? CoordinateReading::Number : CoordinateReading::NotANumber;
}

// Every field but the coordinates.
void takeDescription(const std::string& line, AtomRecord& record) {
  record.resSeq = columns(line, 23, 26);
  record.chainID = columns(line, 22, 22);
  record.resName = columns(line, 18, 20);
  takeElement(line, record);
  record.info = trimmed(columns(line, 13, 26));
  const NetworkNodeName node = networkNodeName(line);
  record.isCAlpha = node.kind == NetworkNodeKind::CAlpha;
  record.isPhosphorus = node.kind == NetworkNodeKind::Phosphorus;
  record.misalignedNodeName = node.misaligned;
  record.water = line.find(" HOH ") != std::string::npos;
  record.bFactorText = trimmed(columns(line, 61, 66));
}

// The three coordinates and the position; each field that does not read
// stays 0. The first problem met, if any, is returned.
CoordinateReading readPosition(const std::string& line, AtomRecord& record) {
  constexpr std::size_t kFirstColumn[3] = {31, 39, 47};
  double* angstrom[3] = {&record.x, &record.y, &record.z};
  float single[3] = {};
  CoordinateReading result = CoordinateReading::Number;
  for (int axis = 0; axis < 3; ++axis) {
    const CoordinateReading reading =
        readCoordinate(columns(line, kFirstColumn[axis], kFirstColumn[axis] + 7), single[axis], *angstrom[axis]);
    if (reading == CoordinateReading::Number) continue;
    single[axis] = 0.0f;
    *angstrom[axis] = 0.0;
    if (result == CoordinateReading::Number) result = reading;
  }
  record.position = Vector3d(sceneUnits(single[0]), sceneUnits(single[1]), sceneUnits(single[2]));
  return result;
}

}  // namespace

std::optional<AtomRecord> readAtomRecord(const std::string& line, AtomLineProblem& problem) {
  problem = AtomLineProblem::None;
  if (line.size() < kLastCoordinateColumn) {
    problem = AtomLineProblem::TooShort;
    return std::nullopt;
  }
  AtomRecord record;
  const CoordinateReading reading = readPosition(line, record);
  if (reading != CoordinateReading::Number) {
    problem = reading == CoordinateReading::OutOfRange ? AtomLineProblem::CoordinatesOutOfRange
                                                       : AtomLineProblem::CoordinatesNotNumbers;
    return std::nullopt;
  }
  takeDescription(line, record);
  return record;
}

AtomRecord readStoredAtomRecord(const std::string& line) {
  AtomRecord record;
  readPosition(line, record);
  takeDescription(line, record);
  return record;
}

}  // namespace pdb
