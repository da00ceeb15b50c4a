// Writes the harnesses' seed corpora and the regression inputs of faults
// the fuzzing found, from our own writers: the .hdv writer of the model,
// the stored lines of the test network as a PDB file, its modes as a sorted
// eigen text, sessions by the session writer with the model's applied-force
// block, and version-1 structure files by the atom record writer. Run by
// scripts/fuzz --seeds; its output is kept in the tree.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/session_file.h"
#include "molecule/atom.h"
#include "molecule/sim_state.h"
#include "network/files/binary_io.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/version_one_session_file.h"
#include "stored_network.h"
#include "surface/atom_surface.h"
#include "tests/support/kept_force_record.h"
#include "view/image_loader.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void save(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The .hdv our writer makes of the test network with these lines and nodes.
std::string writtenHdv(const std::vector<std::string>& lines, int nodes) {
  const fs::path folder = fs::temp_directory_path() / "corvane-fuzz-seeds";
  fs::create_directories(folder);
  auto model = testnet::makeAnalysedModel(lines, nodes);
  model->setFileNames(folder.string());
  if (!model->writeEigenDataToNewFile()) std::exit(1);
  const std::string bytes = readAll(model->eigenDataFileName);
  fs::remove_all(folder);
  return bytes;
}

// The modes of the test network as a sorted eigen text: eigenvalues on the
// first line, one vector per line, each number followed by one blank.
std::string eigenText() {
  auto model = testnet::makeAnalysedModel();
  std::ostringstream text;
  text.precision(17);
  for (int k = 0; k < model->modeCount; ++k) text << 1.0 / model->modeCompliance[k] << ' ';
  text << '\n';
  for (int k = 0; k < model->modeCount; ++k) {
    for (int j = 0; j < model->threeN; ++j) text << model->transposedEigenvectors[k * model->threeN + j] << ' ';
    text << '\n';
  }
  return text.str();
}

// A session of the test network as Save Session writes it: the controls,
// a turned molecule, and the kept forces given.
std::string sessionOf(const QZR::SessionControls& controls, const std::vector<AppliedForceRecord>& forces) {
  const fs::path path = fs::temp_directory_path() / "corvane-fuzz-seed.qsf";
  QZR::HapticTransform turned;
  const float c = 0.8f, s = 0.6f;
  const float rotation[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
  const float transform[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy_n(rotation, 9, turned.lastRot);
  std::copy_n(rotation, 9, turned.thisRot);
  std::copy_n(transform, 16, turned.transform);
  turned.translation[2] = -310.0f;
  const std::string problem = QZR::saveSessionFile(
      path, controls, [&](std::ostream& out) { out.write(reinterpret_cast<const char*>(&turned), sizeof turned); },
      [&](std::ostream& out) {
        network::binary::writeInt32(out, static_cast<std::int32_t>(forces.size()));
        for (const AppliedForceRecord& force : forces) network::writeAppliedForceRecord(out, force);
      });
  if (!problem.empty()) std::exit(1);
// An 18-byte TGA header followed by the body.
std::string tgaFile(std::uint8_t type, std::uint16_t width, std::uint16_t height, std::uint8_t bits,
                    const std::string& body, std::uint8_t descriptor = 0) {
  std::string bytes(18, '\0');
  bytes[2] = static_cast<char>(type);
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = static_cast<char>(bits);
  bytes[17] = static_cast<char>(descriptor);
  return bytes + body;
}

// What the TGA writer makes of these pixels.
std::string savedTga(short width, short height, unsigned char bits, std::vector<unsigned char> pixels) {
  const fs::path path = fs::temp_directory_path() / "corvane-fuzz-seed.tga";
  if (ImageLoader::tgaSave(path.string(), width, height, bits, pixels.data()) != 1) std::exit(1);
  const std::string bytes = readAll(path);
  fs::remove(path);
  return bytes;
}

void putText(std::ostream& out, const std::string& text) {
  network::binary::writeInt32(out, static_cast<std::int32_t>(text.size()));
  out << text;
}

// A version-1 structure file: its header, one network record by the atom
// record writer and one PDB line per node of the test network, the view
// block.
std::string versionOneFile(const std::vector<std::string>& lines) {
  std::vector<Mass*> masses;
  std::vector<std::unique_ptr<Atom>> atoms;
  std::vector<std::string> nodeLines;
  for (const std::string& line : lines) {
    if (line.size() < 54 || (line.substr(12, 4) != " CA " && line.substr(12, 4) != " P  ")) continue;
    const int i = static_cast<int>(atoms.size());
    atoms.push_back(std::make_unique<Atom>(Vector3d(float(i), 2.0f * i, -1.0f), Vector3d(1, 0.5f, 0),
                                           line.substr(12, 14), 20.0f, i, masses, "C", line.substr(22, 4),
                                           line.substr(17, 3), line.substr(21, 1)));
    atoms.back()->selected = i % 2 == 0;
    atoms.back()->bFactor = 10.0 + i;
    nodeLines.push_back(line);
  }
  std::ostringstream out;
  for (std::int32_t v : {1, 1, 0, 42, static_cast<std::int32_t>(atoms.size())}) network::binary::writeInt32(out, v);
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    serializeXRK(*atoms[i], out);
    putText(out, nodeLines[i]);
  }
  for (int i = 0; i < 16 + 9 + 9 + 16 + 3; ++i) network::binary::writeFloat32(out, float(i) / 8.0f);
  for (int i = 0; i < 40; ++i) network::binary::writeInt32(out, i % 3);
  // A seed the reader refuses would cover little beyond the refusal.
  std::istringstream written(out.str());
  VersionOneSessionFile file;
  if (readVersionOneSessionFile(written, file) != VersionOneProblem::None || file.atoms.size() != atoms.size())
    std::exit(1);
  return out.str();
}

template <typename T>
void putAt(std::string& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <tests/fuzz folder>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const std::vector<std::string> lines = testnet::storedLines();
  const std::string hdv = writtenHdv(lines, testnet::kStoredNodes);
  // First byte: the .ppy right-sized, absent or wrong-sized, and the answer
  // to the Data Required question.
  for (char ppy : {'\0', '\1', '\2', '\4'}) save(root / "corpus/hdv_pair" / ("test_network_" + std::to_string(ppy)), ppy + hdv);

  std::vector<std::string> alternates = lines;
  alternates[3] = testnet::atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.8, 0.3, -0.2, 13.0, 'A');
  alternates.insert(alternates.begin() + 4, testnet::atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.9, 0.4, -0.1, 13.0, 'B'));
  const fs::path hdvFaults = root / "regressions/hdv_pair";
  save(hdvFaults / "every_alternate_location", '\0' + writtenHdv(alternates, testnet::kStoredNodes + 1));
  std::string cut = hdv;
  cut.pop_back();
  save(hdvFaults / "refused_after_a_good_pair", '\0' + cut);
  std::string farCutoff = hdv;
  putAt(farCutoff, 4, 3.5e37f);
  save(hdvFaults / "cutoff_infinite_in_scene_units", '\0' + farCutoff);
  std::string claim(8 + 4096, '\0');
  putAt<std::int32_t>(claim, 0, 1024);
  putAt(claim, 4, 11.0f);
  save(hdvFaults / "line_count_beyond_the_lines", '\0' + claim);

  const std::string pdb = joined(lines);
  save(root / "corpus/pdb_reader/test_network.pdb", pdb);
  const fs::path pdbFaults = root / "regressions/pdb_reader";
  std::vector<std::string> far = lines;
  far[2].replace(30, 8, "    3e38");
  save(pdbFaults / "coordinate_beyond_the_columns.pdb", joined(far));
  std::vector<std::string> signs = lines;
  signs[2].replace(30, 8, "  +1.000");
  signs[2].replace(60, 6, "+12.50");
  save(pdbFaults / "plus_signs.pdb", joined(signs));
  // Calcium ions: atoms, but no network node.
  std::vector<std::string> shifted = {lines[0]};
  for (int i = 0; i < 3; ++i) shifted.push_back(testnet::atomLine("HETATM", "CA  ", " CA", 'A', i + 1, 3.8 * i, 0, 0, 10));
  save(pdbFaults / "no_network_node.pdb", joined(shifted));

  QZR::SessionControls ticked;
  ticked.saveForces = true;
  ticked.forceSlider = 25;
  ticked.modeBoxes[0] = ticked.modeBoxes[2] = true;
  save(root / "corpus/session/no_forces", sessionOf(QZR::SessionControls{}, {}));
  save(root / "corpus/session/every_selection_kind",
       sessionOf(ticked, {testsupport::keptForceRecord(1, {SimModeSelected, 2, 0, 2}), testsupport::keptForceRecord(3, {SimModeSlider, 4}),
                          testsupport::keptForceRecord(4, {SimModeMaximum, 9})}));

  // First byte: the road (odd: the .hdv that stores every line) and the
  // size of the displacement.
  std::vector<std::string> misaligned = {lines[0]};
  for (int i = 0; i < 4; ++i) misaligned.push_back(testnet::atomLine("ATOM", "CA  ", "ALA", 'A', i + 1, 3.8 * i, 0, 0, 10));
  const std::string unreadable = readAll(root / "../data/unreadable_lines.pdb");
  for (char road : {'\x06', '\x07'}) {
    const std::string name = road == '\x06' ? "pdb_" : "hdv_";
    save(root / "corpus/c_alpha_export" / (name + "test_network.pdb"), road + pdb);
    save(root / "corpus/c_alpha_export" / (name + "every_alternate_location.pdb"), road + joined(alternates));
    save(root / "corpus/c_alpha_export" / (name + "names_from_column_13.pdb"), road + joined(misaligned));
    save(root / "corpus/c_alpha_export" / (name + "unreadable_lines.pdb"), road + unreadable);
  }
  save(root / "corpus/c_alpha_export/pdb_wide_displacement.pdb", '\x14' + pdb);

  save(root / "corpus/structure_v1/test_network", versionOneFile(lines));
  save(root / "corpus/structure_v1/no_atoms", versionOneFile({}));

  // First byte: the number of eigenvectors asked for.
  save(root / "corpus/eigen_text/test_network", std::string(1, '\x09') + eigenText());

  const fs::path tga = root / "corpus/tga_loader";
  std::vector<unsigned char> colours(4 * 3 * 2);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<unsigned char>(20 * i);
  save(tga / "written_24_bits.tga", savedTga(3, 2, 24, colours));
  save(tga / "written_32_bits.tga", savedTga(3, 2, 32, colours));
  save(tga / "written_grey.tga", savedTga(3, 2, 8, colours));
  save(tga / "raw_16_bits.tga", tgaFile(2, 2, 2, 16, "\xFF\x7F\x00\x7C\xE0\x03\x1F\x80"));
  std::string idAndMap = tgaFile(2, 1, 1, 24, std::string("corv") + std::string(6, '\0') + "\x0A\x14\x1E");
  idAndMap[0] = 4;
  idAndMap[1] = 1;
  idAndMap[5] = 2;
  idAndMap[7] = 24;
  save(tga / "id_field_and_colour_map.tga", idAndMap);
  // Run packets (high bit set) and raw packets of each depth.
  save(tga / "runs_32_bits.tga", tgaFile(10, 2, 2, 32, std::string("\x82\x01\x02\x03\x63\x00\x04\x05\x06\x07")));
  save(tga / "runs_24_bits_top_left.tga", tgaFile(10, 2, 2, 24, "\x01\x01\x02\x03\x04\x05\x06\x81\x07\x08\x09", 0x20));
  save(tga / "runs_16_bits.tga", tgaFile(10, 2, 1, 16, std::string("\x81\x00\x7C", 3)));
  save(tga / "runs_grey.tga", tgaFile(11, 4, 1, 8, "\x83\x2A"));
  // Runs claiming more than the side limit.
  save(root / "regressions/tga_loader/runs_wider_than_textures.tga", tgaFile(11, 2048, 1, 8, std::string(32, '\xFF')));
  return 0;
}
