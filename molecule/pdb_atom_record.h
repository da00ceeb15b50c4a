#pragma once
// The fields the reader takes from one ATOM or HETATM line.
#include <optional>
#include <string>

#include "math/vector3d.h"

namespace pdb {

struct AtomRecord {
  Vector3d position;           // scene units
  double x = 0, y = 0, z = 0;  // ångström, as written
  std::string info;            // columns 13-26, trimmed
  std::string resName;         // columns 18-20
  std::string chainID;         // column 22
  std::string resSeq;          // columns 23-26
  std::string element;
  bool elementFromName = false;  // the element columns were blank
  bool isCAlpha = false;
  bool isPhosphorus = false;
  bool misalignedNodeName = false;  // a node by its name field, not its columns
  bool water = false;
  std::string bFactorText;  // columns 61-66, trimmed
};

enum class AtomLineProblem { None, TooShort, CoordinatesNotNumbers, CoordinatesOutOfRange };

// The last column an ATOM/HETATM line must reach: the end of z.
constexpr std::size_t kLastCoordinateColumn = 54;
// Eight columns written plainly hold no larger coordinate (ångström); a
// larger one would overflow in scene units and in the centre sum.
constexpr double kMaxCoordinateMagnitude = 99999999.0;

// The record of line, or nothing (with the reason) when the line is too short
// for its coordinates or they are not numbers.
std::optional<AtomRecord> readAtomRecord(const std::string& line, AtomLineProblem& problem);

// The record of a line stored in the processed files, where a coordinate
// that does not read (or is out of range, or missing from a short line)
// counts as 0.
AtomRecord readStoredAtomRecord(const std::string& line);

}  // namespace pdb
