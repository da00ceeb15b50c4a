// The deformed network as a PDB text file: a REMARK group for every node that
// keeps an applied force, then the stored node lines with their coordinates
// moved by the current displacement, then END.
//
// Each node is written from the stored line its reader made it from, so
// that line k is node k's whatever the rule that chose the lines. Every
// coordinate keeps its eight PDB columns; one that no eight columns can hold
// stops the export with a message. The file is replaced whole or not at all,
// so a failed write never leaves a half file under the chosen name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "molecule/network_node_rule.h"
#include "molecule/pdb_atom_record.h"
#include "molecule/pdb_line.h"
#include "molecule/scene_units.h"
#include "network/export/pad_string.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/system/file_replacement.h"
#include "platform/ui/prompter.h"

namespace {

// A line of the export holds no line break, whatever bytes a stored line
// brought with it.
std::string oneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

struct KeptForce {
  std::string label;
  Vector3d savedForce;
  float kcalLength = 0.0f;
  int stateArray[SuperAtom::kStateArraySize] = {};
};

// Under forceMutex.
KeptForce keptForceOf(const Atom& node) {
  KeptForce kept;
  kept.label = oneLine(node.resName + " " + pdb::trimmed(node.resSeq) + " " + node.chainID);
  kept.savedForce = node.savedForce;
  kept.kcalLength = node.appliedForce.size();
  std::copy(node.stateArray, node.stateArray + SuperAtom::kStateArraySize, kept.stateArray);
  return kept;
}

void writeRemarks(std::ostream& out, const KeptForce& kept, int totalMaxModes) {
  const Vector3d& f = kept.savedForce;
  out << "REMARK   1 Force Applied to " << kept.label << ": (X) " << f.x << " (Y) " << f.y << " (Z) " << f.z
      << " KCalPerMolPerAngstrom: " << kept.kcalLength << " Newtons: " << f.size() << '\n';
  switch (kept.stateArray[0]) {
    case SimModeMaximum:
      out << "REMARK  MAXIMUM MODES ACTIVE FOR FORCE " << totalMaxModes << '\n';
      break;
    case SimModeSlider:
      out << "REMARK  MODE SLIDER ACTIVE FOR FORCE " << kept.stateArray[1] << '\n';
      break;
    case SimModeSelected: {
      out << "REMARK  MODE BUTTONS ACTIVE FOR FORCE " << '\n';
      const int listed = std::clamp(kept.stateArray[1], 0, SuperAtom::kMaxModeIndices);
      for (int t = 0; t < listed; ++t) out << "REMARK  MODE NUMBER " << std::int64_t{kept.stateArray[2 + t]} + 1 << '\n';
      break;
    }
    default:
      break;
  }
}

// The line a node made without a stored line is written from: its record
// in PDB columns, at its uncentred position.
std::string lineOfRecord(const XRKBackboneData& node, Vector3d uncentred, int k) {
  char line[64];
  std::snprintf(line, sizeof line, "ATOM  %5d %-4s %3.3s %1.1s%4.4s    %8.3f%8.3f%8.3f", (k + 1) % 100000,
                node.nucleicAcid ? " P" : " CA", node.resName.c_str(), node.chainID.c_str(), node.resSeq.c_str(),
                uncentred.x / kSceneUnitsPerAngstrom, uncentred.y / kSceneUnitsPerAngstrom,
                uncentred.z / kSceneUnitsPerAngstrom);
  return line;
}

struct NodeLine {
  std::string text;  // without its line end
  std::string problem;  // why it cannot be written, empty when it can
};

// The stored line of node k with its coordinates moved by d (angstrom). A
// coordinate that does not read is the 0 the node was made with.
NodeLine movedNodeLine(const std::string& line, const double d[3], int k) {
  const pdb::AtomRecord record = pdb::readStoredAtomRecord(line);
  // A coordinate field holds at most seven digits, so the float of its
  // double is the float of its text.
  const double written[3] = {record.x, record.y, record.z};
  NodeLine out{oneLine(pdb::columns(line, 1, 30)), {}};
  out.text.resize(30, ' ');
  for (int a = 0; a < 3; ++a) {
    const float moved = static_cast<float>(double(static_cast<float>(written[a])) + d[a]);
    const std::string field = padString(network::numberText(moved));
    if (!std::isfinite(moved) || field.size() != network::kCoordinateColumns) {
      std::ostringstream problem;
      problem << "the " << "xyz"[a] << " coordinate of node " << k + 1 << " (" << record.resName << " "
              << pdb::trimmed(record.resSeq) << " " << record.chainID << ") would be " << moved
              << ", which its eight PDB columns cannot hold";
      return {{}, problem.str()};
    }
    out.text += field;
  }
  out.text += oneLine(pdb::columns(line, 55, 80));
  return out;
}

// Line k is node k's: the line it was read from, so that readers of the
// export find the nodes of the network, in its order. A further alternate
// location the network kept as a node of its own loses its indicator, as
// readers would otherwise drop it.
std::string nodeLines(const ElasticNetworkModel& model, const std::vector<double>& moved, std::string& problem) {
  std::vector<Vector3d> uncentred;
  for (const auto& chain : model.chainList)
    for (const XRKBackboneData& node : chain) uncentred.push_back(node.position);
  AlternateLocations alternates;
  std::string text;
  const int nodes = std::min<int>(model.amountOfAtoms, static_cast<int>(model.backboneList.size()));
  for (int k = 0; k < nodes; ++k) {
    const XRKBackboneData& node = model.backboneList[k];
    const bool stored = node.storedLine >= 0 && static_cast<std::size_t>(node.storedLine) < model.pdbLines.size();
    const std::string& from =
        stored ? model.pdbLines[static_cast<std::size_t>(node.storedLine)] : lineOfRecord(node, uncentred[k], k);
    NodeLine line = movedNodeLine(from, moved.data() + 3 * k, k);
    if (!line.problem.empty()) {
      problem = line.problem;
      return {};
    }
    if (alternates.isRepeat(line.text)) line.text[16] = ' ';
    text += line.text + '\n';
  }
  return text;
}

}  // namespace

bool ElasticNetworkModel::write_C_alphaFile(std::string path) {
  std::vector<KeptForce> kept;
  std::vector<double> moved(static_cast<std::size_t>(std::max(3 * amountOfAtoms, 0)), 0.0);
  {
    // No step may rewrite the displacement while it is copied.
    SimulationLock::Change noStep(simulationLock);
    if (displacement != nullptr && threeN == 3 * amountOfAtoms)
      std::copy(displacement.get(), displacement.get() + threeN, moved.begin());
    MutexLock hold(forceMutex);
    for (int i = 0; i < amountOfAtoms && static_cast<std::size_t>(i) < nodes.size(); ++i)
      if (nodes[i] != nullptr && !nodes[i]->oldKcalForce.isZero()) kept.push_back(keptForceOf(*nodes[i]));
  }
  std::string problem;
  const std::string lines = nodeLines(*this, moved, problem);
  std::string message;
  if (problem.empty()) {
    std::ostringstream text;
    for (const KeptForce& force : kept) writeRemarks(text, force, totalMaxModes);
    text << lines << "END" << std::string(77, ' ') << '\n';
    if (!sys::replaceFileContents(path, text.str())) return true;
    message = "File Output Error, the C alpha file could not be written as " + path + ".";
  } else {
    message = "File Output Error, the C alpha file " + path + " was not written: " + problem + ".";
  }
  console::line(console::Warning) << message;
  ui::showMessage(message, "C Alpha Export Error");
  return false;
}
