/*
 * Writes a computed network to a pair of binary files, the .hdv with stored lines, calibration and
 * modes, and the .ppy with the response matrix. Both streams go to temporary names, and the pair
 * takes its final names only once both are written and closed without error. The outcome also
 * steers readEigenDataFromOldFile, which takes the modes from transposedEigenvectors while that
 * array exists and from the new .hdv once it is gone.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "network/files/binary_io.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/system/file_pair_replacement.h"


bool ElasticNetworkModel::writeEigenDataToStream(std::ostream& hdv, std::ostream& ppy) const {
  namespace bin = network::binary;
  const std::size_t rows = modeCount > 0 ? static_cast<std::size_t>(modeCount) : 0;
  const std::size_t columns = threeN > 0 ? static_cast<std::size_t>(threeN) : 0;
  if (rows == 0 || modeCompliance == nullptr || transposedEigenvectors == nullptr || responseMatrix == nullptr) {
    console::line(console::Warning) << "no calibrated modes and response matrix to write";
    return false;
  }
  if (pdbLines.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
  // The order and widths of these fields must match what readHdvHead and readHdvTail take back.
  bool written = bin::writeInt32(hdv, static_cast<std::int32_t>(pdbLines.size())) && bin::writeFloat32(hdv, rc);
  for (const std::string& line : pdbLines) {
    if (!written) break;
    if (line.size() > network::kMaxStoredLineBytes) {
      console::line(console::Warning) << "a stored PDB line is longer than " << network::kMaxStoredLineBytes
                                      << " bytes";
      return false;
    }
    written = bin::writeInt32(hdv, static_cast<std::int32_t>(line.size())) && bin::writeBytes(hdv, line);
  }
  // All 3N-6 modes are written, one row of 3N values each: 100 nodes give 294 rows of 300, or
  // 88,200 doubles.
  written = written && bin::writeFloat64s(hdv, &kcalPerNewton, 1) && bin::writeFloat64s(hdv, &hapticScale, 1) &&
            bin::writeFloat64s(hdv, modeCompliance.get(), rows) &&
            bin::writeFloat64s(hdv, transposedEigenvectors.get(), rows * columns);
  // No header precedes the matrix; readResponseMatrixFile rejects a file that is not exactly 3N x
  // 3N doubles, 720,000 bytes for 100 nodes.
  return written && bin::writeFloat64s(ppy, responseMatrix.get(), columns * columns);
}

bool ElasticNetworkModel::writeEigenDataToNewFile() {
  namespace fs = std::filesystem;
  const fs::path hdvPath(eigenDataFileName);
  const fs::path ppyPath(ppMatrixFileName);
  bool written = !eigenDataFileName.empty() && !ppMatrixFileName.empty();
  if (written) {
    sys::StagedFile hdvFile(hdvPath);
    sys::StagedFile ppyFile(ppyPath);
    if (!hdvFile.error() && !ppyFile.error()) {
      std::ofstream hdv(hdvFile.temporary(), std::ios::binary | std::ios::trunc);
      std::ofstream ppy(ppyFile.temporary(), std::ios::binary | std::ios::trunc);
      console::line() << 4;
      written = hdv.is_open() && ppy.is_open() && writeEigenDataToStream(hdv, ppy);
      // Closing flushes the buffered bytes, so a full disk may show only here; the fail checks
      // must come after it.
      hdv.close();
      ppy.close();
      written = written && !hdv.fail() && !ppy.fail();
    } else {
      written = false;
    }
    std::string recovered;
    written = written && !sys::replaceFilePair(hdvFile, ppyFile, recovered);
    if (!recovered.empty()) console::line(console::Warning) << recovered;
  }
  if (!written) {
    network::reportSetupError("File Output Error, the processed network files could not be written as " +
                              hdvPath.string() + " and " + ppyPath.string() + ".");
    return false;
  }
  // Reached only on success: after a failure the array stays as the source of the modes.
  transposedEigenvectors.reset();
  return true;
}
