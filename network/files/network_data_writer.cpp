#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "network/files/binary_io.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace {

namespace fs = std::filesystem;

fs::path temporaryBeside(const fs::path& target) { return fs::path(target).concat(".tmp"); }

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

bool ElasticNetworkModel::writeEigenDataToStream(std::ostream& hdv, std::ostream& ppy) const {
  namespace bin = network::binary;
  const std::size_t rows = modeCount > 0 ? static_cast<std::size_t>(modeCount) : 0;
  const std::size_t columns = threeN > 0 ? static_cast<std::size_t>(threeN) : 0;
  if (rows == 0 || modeCompliance == nullptr || transposedEigenvectors == nullptr || responseMatrix == nullptr) {
    console::line(console::Warning) << "no calibrated modes and response matrix to write";
    return false;
  }
  if (pdbLines.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
  // The cutoff is held in scene units once the springs are built; the file
  // keeps angstrom.
  bool written = bin::writeInt32(hdv, static_cast<std::int32_t>(pdbLines.size())) &&
                 bin::writeFloat32(hdv, static_cast<float>(rc / 10.0));
  for (const std::string& line : pdbLines) {
    if (!written) break;
    if (line.size() > network::kMaxStoredLineBytes) {
      console::line(console::Warning) << "a stored PDB line is longer than " << network::kMaxStoredLineBytes
                                      << " bytes";
      return false;
    }
    written = bin::writeInt32(hdv, static_cast<std::int32_t>(line.size())) && bin::writeBytes(hdv, line);
  }
  written = written && bin::writeFloat64s(hdv, &kcalPerNewton, 1) && bin::writeFloat64s(hdv, &hapticScale, 1) &&
            bin::writeFloat64s(hdv, modeCompliance, rows) &&
            bin::writeFloat64s(hdv, transposedEigenvectors, rows * columns);
  return written && bin::writeFloat64s(ppy, responseMatrix, columns * columns);
}

bool ElasticNetworkModel::writeEigenDataToNewFile() {
  // From here on the model holds the cutoff in angstrom again, as the file does.
  const double cutoffSceneUnits = rc;
  const fs::path hdvPath(eigenDataFileName);
  const fs::path ppyPath(ppMatrixFileName);
  const fs::path hdvTemporary = temporaryBeside(hdvPath);
  const fs::path ppyTemporary = temporaryBeside(ppyPath);
  bool written = !eigenDataFileName.empty() && !ppMatrixFileName.empty();
  if (written) {
    std::ofstream hdv(hdvTemporary, std::ios::binary | std::ios::trunc);
    std::ofstream ppy(ppyTemporary, std::ios::binary | std::ios::trunc);
    console::line() << 4;
    written = hdv.is_open() && ppy.is_open() && writeEigenDataToStream(hdv, ppy);
    hdv.close();
    ppy.close();
    written = written && !hdv.fail() && !ppy.fail();
  }
  rc = static_cast<float>(cutoffSceneUnits / 10.0);
  std::error_code error;
  bool hdvInPlace = false;
  if (written) {
    fs::rename(hdvTemporary, hdvPath, error);
    hdvInPlace = !error;
  }
  if (hdvInPlace) fs::rename(ppyTemporary, ppyPath, error);
  removeQuietly(hdvTemporary);
  removeQuietly(ppyTemporary);
  if (!written || error) {
    // A new .hdv beside an old .ppy would be read later as one pair.
    if (hdvInPlace) removeQuietly(hdvPath);
    network::reportSetupError("File Output Error, the processed network files could not be written as " +
                              hdvPath.string() + " and " + ppyPath.string() + ".");
    return false;
  }
  delete[] transposedEigenvectors;
  transposedEigenvectors = nullptr;
  return true;
}
