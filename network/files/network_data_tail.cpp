#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <system_error>

#include "network/files/binary_io.h"
#include "network/files/network_data_format.h"
#include "network/files/network_data_reader.h"
#include "network/model/elastic_network_model.h"
#include "network/response/response_product.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"

namespace {

// The .ppy of a network of `nodes` nodes, or nothing when the file cannot be
// opened, is not exactly 3N x 3N doubles or cannot be read whole: such a file
// counts as missing.
std::unique_ptr<double[]> readResponseMatrixFile(const std::string& name, int nodes) {
  std::ifstream in(name, std::ios::binary);
  if (!in.is_open() || !network::holdsResponseMatrix(name, static_cast<std::uint64_t>(nodes))) {
    console::line(console::Warning) << "the PP matrix file " << name << " does not hold the response matrix of "
                                    << nodes << " nodes; it is left out";
    return nullptr;
  }
  const std::size_t values = 9 * static_cast<std::size_t>(nodes) * static_cast<std::size_t>(nodes);
  auto matrix = std::make_unique<double[]>(values);
  if (!network::binary::readFloat64s(in, matrix.get(), values)) {
    console::line(console::Warning) << "the PP matrix file " << name << " could not be read whole; it is left out";
    return nullptr;
  }
  return matrix;
}

}  // namespace

// Every array is made before the model takes any of them, so a failed
// allocation leaves the model as it was.
bool ElasticNetworkModel::readEigenDataFromOldFile(ui::Progress& bar, int modes) try {
  console::line() << "READING DATA";
  bar.step();
  if (modes < 0 || modes > modeCount || amountOfAtoms < 3) {
    network::reportSetupError("File Input Error, the network data do not fit the network read.");
    return false;
  }
  network::HdvTail tail;
  int storedLines = totalAmountOfAtoms;
  float cutoff = rc;
  bool read = false;
  std::string problem = "could not be read back";
  if (eigenCalculated) console::line() << "calculation has taken place so clearing up old memory";
  if (eigenCalculated && transposedEigenvectors != nullptr) {
    // The files were not written: the analysis's own arrays stand in for them.
    read = modeCompliance != nullptr;
    if (read) {
      const std::size_t rowValues = static_cast<std::size_t>(modes) * static_cast<std::size_t>(threeN);
      tail.kcalPerNewton = kcalPerNewton;
      tail.hapticScale = hapticScale;
      tail.compliance = std::make_unique<double[]>(static_cast<std::size_t>(modeCount));
      std::copy_n(modeCompliance.get(), modeCount, tail.compliance.get());
      tail.modeRows = std::make_unique<double[]>(rowValues);
      std::copy_n(transposedEigenvectors.get(), rowValues, tail.modeRows.get());
    }
  } else if (eigenCalculated) {
    // The pair has just been written: its modes are the ones used from here on.
    std::ifstream in(eigenDataFileName, std::ios::binary);
    std::error_code error;
    const std::uint64_t bytes = std::filesystem::file_size(eigenDataFileName, error);
    network::HdvHead head;
    read = in.is_open() && !error && network::readHdvHead(in, bytes, head, problem) &&
           network::hdvTailBytes(static_cast<std::uint64_t>(amountOfAtoms)) == network::bytesLeft(in, bytes) &&
           network::readHdvTail(in, threeN, modes, tail);
    storedLines = static_cast<int>(head.lines.size());
    cutoff = head.cutoff;
  } else {
    read = hdvStream.is_open() && network::readHdvTail(hdvStream, threeN, modes, tail);
  }
  console::line() << "loading: " << eigenDataFileName;
  if (!read) {
    network::reportSetupError("File Input Error, the HDV file " + problem + ".");
    return false;
  }
  console::line() << "S " << tail.hapticScale << " KCAL: " << tail.kcalPerNewton << " RC: " << cutoff;
  console::line() << "reading " << modes << " modes...";

  int result = loadResult;
  std::unique_ptr<double[]> matrix;
  // An own analysis holds its response matrix already; reading the .ppy
  // again would make a second one of 9N^2 doubles.
  if (result == LoadResultResponseMatrix && responseMatrix == nullptr) {
    if (ppMatrixAvailable) {
      console::line() << "loading PP matrix: " << ppMatrixFileName;
      matrix = readResponseMatrixFile(ppMatrixFileName, amountOfAtoms);
    }
    if (matrix == nullptr) {
      console::line() << "here runing mode 2";
      if (modes == modeCount && checkAvailableMemForY()) {
        const std::size_t n = static_cast<std::size_t>(threeN);
        matrix = std::make_unique<double[]>(n * n);
        network::buildResponseMatrix(tail.modeRows.get(), tail.compliance.get(), static_cast<std::size_t>(modes), n,
                                     matrix.get());
      } else {
        result = LoadResultModal;
      }
    }
  }

  totalAmountOfAtoms = storedLines;
  rc = cutoff;
  kcalPerNewton = tail.kcalPerNewton;
  hapticScale = tail.hapticScale;
  modeCompliance = std::move(tail.compliance);
  modeVectors = std::move(tail.modeRows);
  if (matrix != nullptr) responseMatrix = std::move(matrix);
  loadResult = result;
  if (eigenCalculated) {
    eigenvectorMatrix.reset();
    hessianCopy.reset();
    transposedEigenvectors.reset();
  }
  // Nothing reads the .hdv after this phase.
  hdvStream.close();
  setupDone = true;
  return true;
} catch (const std::bad_alloc&) {
  network::reportSetupError("File Input Error, the network data are too large for the memory available.");
  return false;
}
