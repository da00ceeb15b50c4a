// The C-alpha export of a network read from any text, on both roads: the
// PDB reader's, and an .hdv that stores every ATOM, HETATM and TER line of
// the text (as builds that keep every alternate location and every line
// whose coordinates do not read write it). First byte: the road and the
// size of the displacement. Beyond not crashing: the export holds one line
// per node, line k is node k's, and it reads back with the PDB reader as
// the same nodes at the moved coordinates; it is refused, with a message
// and no file, exactly when a moved coordinate fits no eight PDB columns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "molecule/atom.h"
#include "molecule/network_node_rule.h"
#include "molecule/pdb_atom_record.h"
#include "molecule/pdb_line.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"

namespace {

// Small networks only: the .hdv's tail grows with the square of N.
constexpr std::size_t kMaxNodes = 60;

struct ReadModel {
  std::unique_ptr<ElasticNetworkModel> model;
  std::vector<Atom*> atoms;  // the PDB reader's, owned here
  ~ReadModel() {
    for (Atom* atom : atoms) delete atom;
  }
};

void readPdb(const std::string& path, ReadModel& read) {
  FileHandle reader;
  reader.openFile(path);
  read.model.reset(reader.getElasticNetwork());
  read.atoms = reader.getAtomList();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  pdb::LineSource source(in);
  for (std::string line; source.next(line);) lines.push_back(line);
  return lines;
}

bool isAtomRecord(const std::string& line) {
  const std::string record = pdb::trimmed(pdb::columns(line, 1, 6));
  return record.find("ATOM") != std::string::npos || record.find("HETATM") != std::string::npos;
}

// The first line, as the PDB reader stores it, then every ATOM, HETATM and
// TER line; and the nodes among them, every alternate location counted.
std::vector<std::string> everyStoredLine(const std::vector<std::string>& text, std::size_t& nodes) {
  std::vector<std::string> lines;
  nodes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string& line = text[i];
    const std::string record = pdb::trimmed(pdb::columns(line, 1, 6));
    const bool ter = record.find("TER") != std::string::npos && record != "MASTER";
    if (i > 0 && !isAtomRecord(line) && !ter) continue;
    lines.push_back(line);
    pdb::AtomLineProblem problem;
    const bool atom = isAtomRecord(line) && (i > 0 || pdb::readAtomRecord(line, problem));
    if (atom && networkNodeName(line).kind != NetworkNodeKind::None) ++nodes;
  }
  return lines;
}

bool readHdv(const std::string& text, ReadModel& read) {
  std::size_t nodes = 0;
  const std::vector<std::string> lines = everyStoredLine(linesOf(text), nodes);
  if (nodes < 3 || nodes > kMaxNodes || lines.empty()) return false;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if ((i > 0 && lines[i].empty()) || lines[i].size() > network::kMaxStoredLineBytes) return false;
  read.model = std::make_unique<ElasticNetworkModel>();
  FUZZ_CHECK(read.model->inputMainFile(fuzz::scratchFile("every line.hdv", fuzz::hdvOfStoredLines(lines, nodes))));
  FUZZ_CHECK(read.model->backboneList.size() == nodes);
  return true;
}

// Uncentred node positions in ångström, node order.
std::vector<Vector3d> nodePositions(const ElasticNetworkModel& model) {
  std::vector<Vector3d> positions;
  for (const auto& chain : model.chainList)
    for (const XRKBackboneData& node : chain) positions.push_back(node.position / 10.0f);
  return positions;
}

// The least step of the exported field: 10 to the minus its fraction digits.
double fieldStep(const std::string& field) {
  const std::size_t point = field.find('.');
  if (point == std::string::npos) return 1.0;
  std::size_t digits = 0;
  while (point + 1 + digits < field.size() && field[point + 1 + digits] != ' ') ++digits;
  return std::pow(10.0, -static_cast<double>(digits));
}

// A short stored line leaves its fields short; the export writes them in
// full columns.
bool sameText(const std::string& a, const std::string& b) { return pdb::trimmed(a) == pdb::trimmed(b); }

bool sameResidue(const std::string& line, const XRKBackboneData& node) {
  return sameText(pdb::columns(line, 18, 20), node.resName) && sameText(pdb::columns(line, 22, 22), node.chainID) &&
         sameText(pdb::columns(line, 23, 26), node.resSeq);
}

std::vector<std::string> nodeLinesOf(const std::string& exported) {
  std::vector<std::string> lines;
  for (const std::string& line : linesOf(exported))
    if (line.rfind("REMARK", 0) != 0 && line.rfind("END", 0) != 0) lines.push_back(line);
  return lines;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  if (size < 1) return 0;
  const bool hdvRoad = data[0] & 1;
  const int exponent = (data[0] >> 1) % 12 - 3;  // displacements of 1e-3 to 1e8 Å
  // Line breaks are the file's own; a lone carriage return would be a
  // column the export has to blank.
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::replace(text.begin(), text.end(), '\r', ' ');

  ui::ScriptedPrompter prompter;
  ReadModel read;
  if (hdvRoad) {
    if (!readHdv(text, read)) return 0;
  } else {
    readPdb(fuzz::scratchFile("input.pdb", text), read);
    if (read.model->backboneList.size() < 3 || read.model->backboneList.size() > kMaxNodes) return 0;
  }
  ElasticNetworkModel& model = *read.model;
  model.calcDistances();
  if (!model.generateRenderingBB()) return 0;
  model.buildLightAtomList();
  const int n = model.amountOfAtoms;
  FUZZ_CHECK(n == static_cast<int>(model.backboneList.size()));

  const double scale = std::pow(10.0, exponent);
  std::uint32_t seed = static_cast<std::uint32_t>(size) * 2654435761u;
  for (int j = 0; j < 3 * n; ++j) {
    seed = seed * 1664525u + 1013904223u;
    model.displacement[j] = (static_cast<double>(seed >> 8) / double(1u << 24) - 0.5) * 2.0 * scale;
  }
  {
    auto hold = model.lockForces();
    Atom& node = *model.nodes[0];
    node.oldKcalForce = node.appliedForce = Vector3d(1.0f, -2.0f, 0.5f);
    node.savedForce = Vector3d(0.25f, 0.5f, -1.0f);
    node.stateArray[0] = SimModeSlider;
    node.stateArray[1] = 3;
  }

  // The coordinates as the export moves them, and whether eight columns
  // hold them all.
  const std::vector<Vector3d> positions = nodePositions(model);
  std::vector<double> moved(3 * static_cast<std::size_t>(n));
  bool fits = true;
  for (int k = 0; k < n; ++k) {
    const std::string& stored = model.pdbLines[static_cast<std::size_t>(model.backboneList[k].storedLine)];
    const pdb::AtomRecord record = pdb::readStoredAtomRecord(stored);
    const double written[3] = {record.x, record.y, record.z};
    for (int a = 0; a < 3; ++a) {
      const float v = static_cast<float>(double(static_cast<float>(written[a])) + model.displacement[3 * k + a]);
      moved[3 * k + a] = v;
      fits = fits && std::isfinite(v) && v > -1.0e7f && v < 1.0e8f;
    }
  }

  const std::string path = fuzz::scratchFolder("export") + "/export.pdb";
  std::filesystem::remove(path);
  const bool written = model.write_C_alphaFile(path);
  FUZZ_CHECK(written == fits);
  if (!written) {
    FUZZ_CHECK(!prompter.messages().empty() && prompter.messages().back().caption == "C Alpha Export Error");
    FUZZ_CHECK(!std::filesystem::exists(path));
    return 0;
  }
  const std::string exported = fileBytes(path);
  const std::vector<std::string> lines = nodeLinesOf(exported);
  FUZZ_CHECK(lines.size() == static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const XRKBackboneData& node = model.backboneList[k];
    FUZZ_CHECK(lines[k].size() >= 54);
    FUZZ_CHECK(sameResidue(lines[k], node));
  }

  ReadModel back;
  readPdb(path, back);
  FUZZ_CHECK(back.model->backboneList.size() == static_cast<std::size_t>(n));
  FUZZ_CHECK(back.model->pureCoordList.size() == static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const XRKBackboneData& again = back.model->backboneList[k];
    const XRKBackboneData& node = model.backboneList[k];
    FUZZ_CHECK(sameText(again.resName, node.resName) && sameText(again.chainID, node.chainID) &&
               sameText(again.resSeq, node.resSeq));
    const Vector3d c = back.model->pureCoordList[k];
    const double got[3] = {c.x, c.y, c.z};
    const double were[3] = {positions[k].x, positions[k].y, positions[k].z};
    for (int a = 0; a < 3; ++a) {
      const double v = moved[3 * k + a];
      const double step = fieldStep(pdb::columns(lines[k], 31 + 8 * a, 38 + 8 * a));
      FUZZ_CHECK(std::fabs(got[a] - v) <= step + 2e-6 * std::fabs(v) + 1e-6);
      // The node's own position, moved: the line is node k's.
      const double d = model.displacement[3 * k + a];
      FUZZ_CHECK(std::fabs(got[a] - (were[a] + d)) <= step + 2e-6 * (std::fabs(v) + std::fabs(were[a])) + 1e-5);
    }
  }
  return 0;
}
