// The deformed network as a PDB text file: a REMARK group for every node that
// keeps an applied force, then the stored node lines with their coordinates
// moved by the current displacement, then END.
//
// The stored lines are matched to the nodes by the rule that made the nodes
// from them (the PDB reader's and the data-file reader's): a readable
// ATOM/HETATM record, not a further alternate location, a C-alpha or a
// phosphorus. The file is replaced whole or not at all, so a failed write
// never leaves a half file under the chosen name.
#include <algorithm>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "molecule/network_node_rule.h"
#include "molecule/pdb_atom_record.h"
#include "molecule/pdb_line.h"
#include "network/export/pad_string.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/system/file_replacement.h"
#include "platform/ui/prompter.h"

namespace {


struct KeptForce {
  std::string label;
  Vector3d savedForce;
  float kcalLength = 0.0f;
  int stateArray[SuperAtom::kStateArraySize] = {};
};

// Under forceMutex.
KeptForce keptForceOf(const Atom& node) {
  KeptForce kept;
  kept.label = node.resName + " " + pdb::trimmed(node.resSeq) + " " + node.chainID;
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
      for (int t = 0; t < listed; ++t) out << "REMARK  MODE NUMBER " << kept.stateArray[2 + t] + 1 << '\n';
      break;
    }
    default:
      break;
  }
}

// The stored line of node k with its coordinates moved by d (angstrom).
std::string movedNodeLine(const std::string& line, const pdb::AtomRecord& record, const double d[3]) {
  // A coordinate field holds at most seven digits, so the float of its
  // double is the float of its text.
  const double written[3] = {record.x, record.y, record.z};
  std::string out = pdb::columns(line, 1, 30);
  for (int a = 0; a < 3; ++a)
    out += padString(network::numberText(static_cast<float>(double(static_cast<float>(written[a])) + d[a])));
  return out + pdb::columns(line, 55, 80) + '\n';
}

void writeNodeLines(std::ostream& out, const std::vector<std::string>& lines, const std::vector<double>& moved,
                    int nodes) {
  AlternateLocations alternates;
  int k = 0;
  for (const std::string& line : lines) {
    const std::string record = pdb::trimmed(pdb::columns(line, 1, 6));
    if (record.find("ATOM") == std::string::npos && record.find("HETATM") == std::string::npos) continue;
    pdb::AtomLineProblem problem;
    const std::optional<pdb::AtomRecord> atom = pdb::readAtomRecord(line, problem);
    if (!atom || alternates.isRepeat(line) || (!atom->isCAlpha && !atom->isPhosphorus)) continue;
    if (k == nodes) {
      console::line(console::Warning) << "the stored lines hold more node lines than the " << nodes
                                      << " nodes; the rest are not exported";
      return;
    }
    out << movedNodeLine(line, *atom, moved.data() + 3 * k);
    ++k;
  }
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
  std::ostringstream text;
  for (const KeptForce& force : kept) writeRemarks(text, force, totalMaxModes);
  writeNodeLines(text, pdbLines, moved, amountOfAtoms);
  text << "END" << std::string(77, ' ') << '\n';
  if (!sys::replaceFileContents(path, text.str())) return true;
  const std::string message = "File Output Error, the C alpha file could not be written as " + path + ".";
  console::line(console::Warning) << message;
  ui::showMessage(message, "C Alpha Export Error");
  return false;
}
