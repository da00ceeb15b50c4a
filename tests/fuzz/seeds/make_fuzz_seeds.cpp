// Writes the harnesses' seed corpora and the regression inputs of faults
// the fuzzing found, from our own writers: the .hdv writer of the model,
// the stored lines of the test network as a PDB file, and its modes as a
// sorted eigen text. Run by scripts/fuzz --seeds; its output is kept in the
// tree.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "stored_network.h"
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
  std::vector<std::string> shifted = {lines[0]};
  for (int i = 0; i < 3; ++i) shifted.push_back(testnet::atomLine("ATOM", "CA  ", "ALA", 'A', i + 1, 3.8 * i, 0, 0, 10));
  save(pdbFaults / "no_network_node.pdb", joined(shifted));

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
