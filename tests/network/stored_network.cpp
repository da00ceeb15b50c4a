/*
 * Builds repeatable test input: PDB lines laid out by column, a model filled by hand from them,
 * and helpers for looking at files on disk. The matrix values depend only on a seed and an index,
 * so two builds hold the same numbers. Array sizes follow from the node count: N nodes give 3N
 * coordinates and 3N - 6 modes, so the default five give 15 and 9.
 */
#include "stored_network.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace testnet {
namespace {

// Values with a few significant bits and both signs.
double pattern(int seed, int i) { return ((seed * 7 + i * 13) % 23 - 11) / 16.0; }

}  // namespace

// The widths add up to 80 columns. resSeq fills both the serial and the residue number, so atoms
// of one residue share a serial. The name has to come with its padding: "CA  " starts in column 13
// and gets the element CA, while " CA " gets C.
std::string atomLine(const std::string& record, const std::string& name, const std::string& resName, char chain,
                     int resSeq, double x, double y, double z, double bFactor, char altLoc) {
  // Room for the 80 columns and the terminator; snprintf cuts anything longer to fit.
  char text[96];
  std::snprintf(text, sizeof text, "%-6s%5d %-4s%c%3s %c%4d    %8.3f%8.3f%8.3f%6.2f%6.2f          %2s  ",
                record.c_str(), resSeq, name.c_str(), altLoc, resName.c_str(), chain, resSeq, x, y, z, 1.0, bFactor,
                name.substr(0, 2) == "CA" ? "CA" : " C");
  return text;
}

std::vector<std::string> storedLines() {
  return {
      "HEADER    TEST PROTEIN                            21-DEC-26   9XYZ              ",
      atomLine("ATOM", " N  ", "ALA", 'A', 1, 0.5, 0.0, 0.0, 11.0),
      atomLine("ATOM", " CA ", "ALA", 'A', 1, 1.0, 0.0, 0.0, 12.5),
      atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.8, 0.3, -0.2, 13.0),
      atomLine("ATOM", " CB ", "GLY", 'A', 2, 5.1, 1.2, -0.4, 14.0),
      atomLine("ATOM", " CA ", "SER", 'A', 3, 8.2, 1.9, 0.4, 15.25),
      atomLine("HETATM", "CA  ", " CA", 'A', 90, 3.0, 3.0, 3.0, 30.0),
      atomLine("ATOM", " CA ", "LYS", 'A', 4, 11.5, 3.1, 1.6, 16.0),
      "TER       9      LYS A   4",
      atomLine("ATOM", " P  ", " DA", 'B', 5, 14.0, 5.5, 2.5, 20.0),
      atomLine("ATOM", " OP1", " DA", 'B', 5, 14.5, 6.0, 2.0, 21.0),
      "TER      12       DA B   5",
  };
}

// The node count is not derived from the lines, so a caller with other lines passes the matching
// count too. It has to be above two for there to be a mode.
std::unique_ptr<ElasticNetworkModel> makeAnalysedModel(const std::vector<std::string>& lines, int nodes) {
  auto model = std::make_unique<ElasticNetworkModel>();
  model->pdbName = "9XYZ";
  for (const std::string& line : lines) model->addLineInfo(line);
  model->setTotalAmountOfAtoms(static_cast<int>(model->pdbLines.size()));
  model->amountOfAtoms = nodes;
  model->threeN = 3 * nodes;
  model->modeCount = 3 * nodes - 6;
  model->rc = 11.3f;
  model->kcalPerNewton = 1.4396e10;
  model->hapticScale = 3.25e-11;
  const int n = model->threeN;
  const int m = model->modeCount;
  // The for_overwrite arrays start uninitialised, so the loop after each one must fill it
  // completely. The compliances fall from 1/2 through 1/3 and are never zero.
  model->modeCompliance = std::make_unique_for_overwrite<double[]>(m);
  for (int k = 0; k < m; ++k) model->modeCompliance[k] = 1.0 / (k + 2);
  model->transposedEigenvectors = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(m) * n);
  // The values are sixteenths between -11/16 and 11/16, which a double holds exactly. Seed 1
  // starts at (7 - 11) / 16 = -0.25 and seed 2 at (14 - 11) / 16 = 0.1875, so the two matrices
  // differ from their first entry.
  for (int i = 0; i < m * n; ++i) model->transposedEigenvectors[i] = pattern(1, i);
  model->responseMatrix = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(n) * n);
  for (int i = 0; i < n * n; ++i) model->responseMatrix[i] = pattern(2, i);
  return model;
}

TemporaryFolder::TemporaryFolder() {
  // The process ID keeps test programs running side by side apart, and the counter keeps folders
  // within one program apart.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("corvane-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all does not throw on a file system error, which would end the
  // program if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // Lists direct entries only, without descending into subfolders.
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::string fileBytes(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Replaces earlier content; the stream closes on return, so the bytes can be read back at once.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace testnet
