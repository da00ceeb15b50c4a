/*
 * Saves the calibrated network as a pair of binary files: stored PDB lines, calibration and modes
 * in one, the response matrix in the other. Both are written under temporary names first, and only
 * when both streams have closed without error does replacePair move the old files aside and rename
 * the new ones into place. A failure on the way removes the temporaries, tells the user and leaves
 * the arrays in memory.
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

namespace {

namespace fs = std::filesystem;

fs::path temporaryBeside(const fs::path& target) { return fs::path(target).concat(".tmp"); }
fs::path backupBeside(const fs::path& target) { return fs::path(target).concat(".old"); }

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// A name that holds something other than a file (a folder, say) is not
// ours to replace.
bool replaceable(const fs::path& target) {
  // symlink_status looks at the name itself and does not follow a link, so a symbolic link is
  // refused even when it leads to a regular file. A name that does not exist yet is accepted.
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  return !fs::exists(status) || fs::is_regular_file(status);
}

// Puts both written files in place of the old pair, so that afterwards
// either both new files or both old files stand at the two names: a new
// .hdv beside an old .ppy would be read later as one pair.
bool replacePair(const fs::path (&written)[2], const fs::path (&target)[2]) {
  if (!replaceable(target[0]) || !replaceable(target[1])) return false;
  bool backedUp[2] = {false, false};
  bool placed[2] = {false, false};
  std::error_code error;
  // A target that does not exist yet has nothing to back up: its flag stays false and the last
  // loop skips the restore for it.
  for (int i = 0; i < 2 && !error; ++i) {
    if (!fs::exists(target[i], error) || error) continue;
    fs::rename(target[i], backupBeside(target[i]), error);
    backedUp[i] = !error;
  }
  for (int i = 0; i < 2 && !error; ++i) {
    fs::rename(written[i], target[i], error);
    placed[i] = !error;
  }
  std::error_code ignored;
  // With both old files backed up and the second new file failing to move, placed is {true,
  // false}: the first new file is removed, then both backups return to their names. Without an
  // error the backups are deleted.
  for (int i = 0; i < 2; ++i) {
    if (error && placed[i]) removeQuietly(target[i]);
    if (!backedUp[i]) continue;
    if (error) {
      fs::rename(backupBeside(target[i]), target[i], ignored);
    } else {
      removeQuietly(backupBeside(target[i]));
    }
  }
  return !error;
}

}  // namespace

bool ElasticNetworkModel::writeEigenDataToStream(std::ostream& hdv, std::ostream& ppy) const {
  namespace bin = network::binary;
  // modeCount is 3N-6 and can be negative (N = 1 gives -3), which a direct cast would turn into a
  // huge size. Clamped to 0, it is refused below.
  const std::size_t rows = modeCount > 0 ? static_cast<std::size_t>(modeCount) : 0;
  const std::size_t columns = threeN > 0 ? static_cast<std::size_t>(threeN) : 0;
  if (rows == 0 || modeCompliance == nullptr || transposedEigenvectors == nullptr || responseMatrix == nullptr) {
    console::line(console::Warning) << "no calibrated modes and response matrix to write";
    return false;
  }
  if (pdbLines.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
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
  // For N = 100 this writes 294 compliances and 294 x 300 mode values; the .ppy then gets 300 x
  // 300 values.
  written = written && bin::writeFloat64s(hdv, &kcalPerNewton, 1) && bin::writeFloat64s(hdv, &hapticScale, 1) &&
            bin::writeFloat64s(hdv, modeCompliance.get(), rows) &&
            bin::writeFloat64s(hdv, transposedEigenvectors.get(), rows * columns);
  return written && bin::writeFloat64s(ppy, responseMatrix.get(), columns * columns);
}

bool ElasticNetworkModel::writeEigenDataToNewFile() {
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
    // Closing flushes what is still buffered, so a full disk may show only here; fail() is
    // therefore asked after close().
    hdv.close();
    ppy.close();
    written = written && !hdv.fail() && !ppy.fail();
  }
  written = written && replacePair({hdvTemporary, ppyTemporary}, {hdvPath, ppyPath});
  removeQuietly(hdvTemporary);
  removeQuietly(ppyTemporary);
  if (!written) {
    network::reportSetupError("File Output Error, the processed network files could not be written as " +
                              hdvPath.string() + " and " + ppyPath.string() + ".");
    return false;
  }
  // Released only after a successful save. Another save is refused by the null test in
  // writeEigenDataToStream until the array is made again.
  transposedEigenvectors.reset();
  return true;
}
