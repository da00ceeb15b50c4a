#pragma once
// A small network given as stored PDB lines, with hand-filled calibration,
// modes and response matrix, as an own analysis holds them just before the
// processed files are written. Five nodes: four C-alpha atoms of chain A
// and one phosphorus of chain B, among lines that make no node.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "network/model/elastic_network_model.h"

namespace testnet {

// An ATOM/HETATM line in PDB columns.
std::string atomLine(const std::string& record, const std::string& name, const std::string& resName, char chain,
                     int resSeq, double x, double y, double z, double bFactor, char altLoc = ' ');

std::vector<std::string> storedLines();
constexpr int kStoredNodes = 5;

// The model with the stored lines, N = 5, rc 11.3 Å, and modes,
// compliances and Y from a fixed pseudo-random pattern; or with other lines
// and the N their modes are made for.
std::unique_ptr<ElasticNetworkModel> makeAnalysedModel(const std::vector<std::string>& lines = storedLines(),
                                                       int nodes = kStoredNodes);

// A fresh folder under the system's temporary folder, removed by the destructor.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The names of everything in a folder.
std::set<std::string> namesIn(const std::filesystem::path& folder);

std::string fileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace testnet
