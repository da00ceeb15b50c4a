/*
 * Builds the paths of the two processed network files from a folder and a filtered stem.
 * setFileNames uses the code and PDB path the model holds at that moment, so both must be set
 * before it is called.
 */
#include "network/files/data_file_names.h"

#include <filesystem>
#include <utility>

#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace network {
namespace {

bool isSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string safeFileStem(std::string_view text) {
  std::string stem;
  for (char c : text) {
    // The limit counts kept characters, not those read.
    if (stem.size() == kMaxFileStemLength) break;
    if (isSafe(c)) stem.push_back(c);
  }
  return stem;
}

std::string dataFileStem(std::string_view pdbCode, std::string_view pdbFilePath) {
  std::string stem = safeFileStem(pdbCode);
  if (stem.empty()) stem = safeFileStem(std::filesystem::path(pdbFilePath).stem().string());
  if (stem.empty()) stem = "network";
  return stem;
}

}  // namespace network

void ElasticNetworkModel::setPdbFileName(std::string path) { pdbFileName = std::move(path); }

void ElasticNetworkModel::setFileNames(std::string folder) {
  const std::filesystem::path base = std::filesystem::path(folder) / network::dataFileStem(pdbName, pdbFileName);
  // concat changes its path in place, hence the copy of base; it adds the extension without a
  // separator, where / would start a new path component.
  eigenDataFileName = std::filesystem::path(base).concat(".hdv").string();
  ppMatrixFileName = std::filesystem::path(base).concat(".ppy").string();
  console::line() << "Filename for saved eigenData: " << eigenDataFileName;
  console::line() << "Filename for saved PP matrix: " << ppMatrixFileName;
}
