#pragma once
// The version-1 session file: a header, one network record and PDB line per
// atom, and the view block; little-endian, packed. The file is untrusted:
// reading checks every field and bounds every counted string by the bytes
// left and by a sane maximum.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "math/vector3d.h"

struct VersionOneAtomRecord {
  std::string element;
  Vector3d position;
  std::string info;
  float radius = 0.0f;
  Vector3d colour;
  std::string resSeq;
  std::string chainID;
  std::string resName;
  bool selected = false;
  bool forceRenderMode = false;
  Vector3d hapticForce;
  float forceMagnitude = 0.0f;
  Vector3d savedForce;
  Vector3d initContactPoint;
  Vector3d appliedForce;
  Vector3d deformedPosition;
  Vector3d forceRenderVector;
  double bFactor = 0.0;
  float eqForce = 0.0f;
  std::string pdbLine;
};

struct VersionOneSessionFile {
  static constexpr std::int32_t kVersion = 1;
  // Longest counted string taken; PDB lines and atom fields are far shorter.
  static constexpr std::int32_t kMaxStringBytes = 4096;

  bool flag1 = false;
  bool flag3 = false;
  std::int32_t value = 0;
  std::vector<VersionOneAtomRecord> atoms;
  float block16a[16] = {};
  float block9a[9] = {};
  float block9b[9] = {};
  float block16b[16] = {};
  float block3[3] = {};
  std::int32_t block40[40] = {};
};

enum class VersionOneProblem { None, NotOpened, WrongVersion, Damaged };

// Reads the whole file into file; on any problem other than None, file is
// not to be used.
VersionOneProblem readVersionOneSessionFile(std::istream& in, VersionOneSessionFile& file);
