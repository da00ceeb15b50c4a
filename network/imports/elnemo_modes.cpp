// Modes read from the mode files of ElNemo, one mode per file: a PDB-format
// file whose "REMARK MODE" line gives the mode number over all 3N modes
// (columns 16-17) and whose coordinate block, from the first ATOM line after
// it, holds every node moved along the mode. The mode vector points from the
// moved position back to the reference and is normalised over all 3N
// components.
//
// A file records nothing unless it gives a whole, usable mode: a non-rigid
// mode of this network, N coordinate lines, and coordinates that differ from
// the reference somewhere (else the vector has no direction).
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "molecule/atom.h"
#include "molecule/pdb_line.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace {

std::optional<int> integerIn(const std::string& text) {
  const std::string plain = pdb::trimmed(text);
  int value = 0;
  const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (plain.empty() || error != std::errc() || stop != plain.data() + plain.size()) return std::nullopt;
  return value;
}

bool fieldContains(const std::string& line, std::size_t last, const char* word) {
  return pdb::trimmed(pdb::columns(line, 1, last)).find(word) != std::string::npos;
}

// The file's mode number, from the first mode line that holds a readable one.
std::optional<int> readModeNumber(pdb::LineSource& lines) {
  std::string line;
  while (lines.next(line)) {
    if (!fieldContains(line, 11, "REMARK MODE")) continue;
    if (const std::optional<int> number = integerIn(pdb::columns(line, 16, 17))) return number;
    console::line() << "bad cast error in calculateEigen from XRK ";
  }
  return std::nullopt;
}

// x, y and z of one coordinate line; a field that does not read, or that the
// line cuts short, keeps, with the fields after it, the values of the line
// before.
void readCoordinates(const std::string& line, double xyz[3]) {
  static constexpr std::size_t kFirstColumn[3] = {31, 39, 47};
  for (int a = 0; a < 3; ++a) {
    const std::size_t last = kFirstColumn[a] + 7;
    double value = 0.0;
    if (line.size() < last || !pdb::readNumber(pdb::columns(line, kFirstColumn[a], last), value)) {
      console::line() << "bad cast error ";
      return;
    }
    xyz[a] = value;
  }
}

// Reference minus file position for each of the n nodes; nothing when the
// block has no ATOM line or ends before its n-th line.
std::unique_ptr<Vector3d[]> readModeVector(pdb::LineSource& lines, const std::vector<Vector3d>& reference,
                                           int n, const std::string& path) {
  std::string line;
  bool started = false;
  while (!started && lines.next(line)) started = fieldContains(line, 6, "ATOM");
  if (!started) {
    console::line() << "no coordinates after the mode line in " << path << "; the file gives no mode";
    return nullptr;
  }
  auto vector = std::make_unique<Vector3d[]>(static_cast<std::size_t>(n));
  double xyz[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < n; ++i) {
    if (i > 0 && !lines.next(line)) {
      console::line() << "the coordinates in " << path << " end after " << i << " of " << n
                      << " nodes; the file gives no mode";
      return nullptr;
    }
    readCoordinates(line, xyz);
    // The reference holds the PDB file's coordinates as floats; the file's
    // are taken as floats too, so a node the file does not move gives exactly
    // zero and not the rounding of the reference.
    const Vector3d& r = reference[static_cast<std::size_t>(i)];
    const Vector3d moved(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2]));
    vector[static_cast<std::size_t>(i)] = Vector3d(static_cast<float>(double(r.x) - moved.x),
                                                   static_cast<float>(double(r.y) - moved.y),
                                                   static_cast<float>(double(r.z) - moved.z));
  }
  return vector;
}

}  // namespace

void ElasticNetworkModel::calculateEigenFromElnemo(std::string path) {
  standardData = true;
  std::ifstream file(path);
  if (!file.is_open()) {
    console::line() << "cannot open the mode file " << path;
    return;
  }
  pdb::LineSource lines(file);
  const std::optional<int> number = readModeNumber(lines);
  if (!number) {
    console::line() << "no mode line in " << path << "; the file gives no mode";
    return;
  }
  const int mode = *number - 6;
  console::line() << "Mode: " << mode;
  if (mode <= 0 || mode > modeCount) {
    console::line() << "mode " << *number << " of " << path << " is not one of the network's non-rigid modes 7 to "
                    << modeCount + 6 << "; the file gives no mode";
    return;
  }
  if (amountOfAtoms <= 0 || pureCoordList.size() < static_cast<std::size_t>(amountOfAtoms)) {
    console::line() << "no reference coordinates to compare " << path << " with; the file gives no mode";
    return;
  }
  std::unique_ptr<Vector3d[]> vector = readModeVector(lines, pureCoordList, amountOfAtoms, path);
  if (vector == nullptr) return;
  if (!normaliseEigenVectors(vector.get())) {
    console::line() << "the coordinates in " << path << " equal the reference at every node; the file gives no mode";
    return;
  }
  if (mode > totalMaxModes) {
    console::line() << "greater: " << totalMaxModes << " " << mode;
    totalMaxModes = mode;
  }
  elNemoModes.push_back(mode);
  elNemoVectors.push_back(std::move(vector));
}

bool ElasticNetworkModel::normaliseEigenVectors(Vector3d* vectors) const {
  double sum = 0.0;
  for (int i = 0; i < amountOfAtoms; ++i) {
    const Vector3d& v = vectors[i];
    sum += double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z;
  }
  const double length = std::sqrt(sum);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  for (int i = 0; i < amountOfAtoms; ++i) {
    Vector3d& v = vectors[i];
    v = Vector3d(static_cast<float>(v.x / length), static_cast<float>(v.y / length), static_cast<float>(v.z / length));
  }
  return true;
}

std::vector<int> ElasticNetworkModel::getElNemoModes() const { return elNemoModes; }

bool ElasticNetworkModel::setupSelectedELNemoModes() {
  zeroForces();
  console::line() << "total modes in XRK: " << totalMaxModes;
  if (totalMaxModes < 1 || elNemoModes.empty()) {
    network::reportSetupError("File Input Error, none of the chosen ElNemo files gave a mode of this network.");
    return false;
  }
  const std::size_t n = static_cast<std::size_t>(threeN);
  const std::size_t rows = static_cast<std::size_t>(totalMaxModes);
  modeVectors = std::make_unique<double[]>(rows * n);
  modeCoefficients = std::make_unique<double[]>(rows);
  modeCompliance = std::make_unique<double[]>(static_cast<std::size_t>(modeCount));
  for (std::size_t f = 0; f < elNemoModes.size(); ++f) {
    // Modes kept from an earlier set of files may lie beyond this one's rows.
    if (elNemoModes[f] < 1 || elNemoModes[f] > totalMaxModes) continue;
    double* row = modeVectors.get() + static_cast<std::size_t>(elNemoModes[f] - 1) * n;
    const Vector3d* vector = elNemoVectors[f].get();
    for (int i = 0; i < amountOfAtoms; ++i)
      for (unsigned a = 0; a < 3; ++a) row[3 * i + a] = vector[i][a];
  }
  // The selection a fresh load starts from, as after the mode budget of the
  // other sources: every mode the files gave, as the panel shows it.
  selectModeState(SimModeMaximum);
  networkLoaded = true;
  setupDone = true;
  return true;
}
