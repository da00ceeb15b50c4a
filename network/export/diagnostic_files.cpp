// Diagnostic files written into the working folder; no command writes them.
// Each needs arrays that exist only for part of a load and says so on the
// console when they are gone.
#include <cmath>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace {

// The stream was constructed with trunc before this test, so a true result also means that an
// older file of the same name is already emptied.
bool opened(std::ofstream& out, const char* name) {
  if (out.is_open()) return true;
  console::line(console::Warning) << "cannot write " << name;
  return false;
}

// Closing comes before the test because the last buffered text goes out only on close, so a full
// disk may show up only here. An insertion that failed earlier keeps fail() true as well.
bool written(std::ofstream& out, const char* name) {
  out.close();
  if (!out.fail()) return true;
  console::line(console::Warning) << "writing " << name << " failed";
  return false;
}

bool missing(const void* array, const char* what, const char* name) {
  if (array != nullptr) return false;
  console::line(console::Warning) << "no " << what << " to write " << name << " from";
  return true;
}

// kappa = exp(-sum a_i ln a_i) / N over the nodes' shares a_i of the mode's
// squared amplitude; a node that does not move adds nothing (a ln a -> 0).
double collectivity(const double* V, int modes, int k, int nodes) {
  std::vector<double> share(static_cast<std::size_t>(nodes));
  double total = 0.0;
  for (int i = 0; i < nodes; ++i) {
    double a = 0.0;
    for (int c = 0; c < 3; ++c) {
      // V is stored by rows, one per coordinate, with the modes as columns. With 6 modes, node 1,
      // c = 2 and k = 4 read element 5 * 6 + 4 = 34.
      const double v = V[static_cast<std::size_t>(3 * i + c) * modes + k];
      a += v * v;
    }
    share[i] = a;
    total += a;
  }
  double entropy = 0.0;
  for (double a : share)
    if (a > 0.0) entropy += (a / total) * std::log(a / total);
  // The result runs from 1/N, when one node carries all the motion, to 1, when all move equally:
  // two equal shares give exp(ln 2) / 2 = 1.
  return std::exp(-entropy) / nodes;
}

}  // namespace

bool ElasticNetworkModel::writeStandardTemplate() const {
  static constexpr const char* kName = "StandardTemplate.txt";
  if (missing(transposedEigenvectors.get(), "eigenvectors", kName) || missing(eigenvalues.get(), "eigenvalues", kName))
    return false;
  std::ofstream out(kName, std::ios::trunc);
  if (!opened(out, kName)) return false;
  // Counting starts at 1 and the first six values are left out, so 12 coordinates give the six
  // values 7 to 12.
  for (int c = 7; c <= threeN; ++c) out << eigenvalues[c] << ' ';
  out << '\n';
  const std::size_t n = static_cast<std::size_t>(threeN);
  for (int k = 0; k < modeCount; ++k) {
    const double* row = transposedEigenvectors.get() + static_cast<std::size_t>(k) * n;
    for (std::size_t j = 0; j < n; ++j) out << row[j] << ' ';
    out << '\n';
  }
  return written(out, kName);
}

bool ElasticNetworkModel::printHessianMatrix() const {
  static constexpr const char* kName = "hessianMatrix.csv";
  if (missing(hessianCopy.get(), "Hessian", kName)) return false;
  std::ofstream out(kName, std::ios::trunc);
  if (!opened(out, kName)) return false;
  // The copy has a row and a column more than there are coordinates; index 0 of both is written
  // too.
  const std::size_t w = static_cast<std::size_t>(threeN) + 1;
  for (std::size_t r = 0; r < w; ++r) {
    for (std::size_t c = 0; c < w; ++c) out << hessianCopy[r * w + c] << ",";
    out << '\n';
  }
  return written(out, kName);
}

bool ElasticNetworkModel::createSpreadSheetDiagnostics() {
  static constexpr const char* kShares = "DeformationPercentage.csv";
  static constexpr const char* kCollectivity = "CollectiveProteinDynamics.csv";
  if (missing(eigenvectorMatrix.get(), "eigenvectors", kCollectivity) ||
      missing(modeCompliance.get(), "compliances", kShares))
    return false;
  const double RT = getRTotal();
  // The indices are reset before a file is opened, so they have changed even when a later step
  // returns false.
  modeIndices = std::make_unique<int[]>(static_cast<std::size_t>(modeCount));
  for (int k = 0; k < modeCount; ++k) modeIndices[k] = k;

  std::ofstream shares(kShares, std::ios::trunc);
  if (!opened(shares, kShares)) return false;
  shares << "," << "Percentage" << '\n';
  double sum = 0.0;
  for (int m = 1; m <= modeCount; ++m) {
    // The sum is never reset, so each line holds the share of modes 1 to m together. With
    // temperature 300, RT 900 and compliances 3 and 1 the lines read 60 and 80.
    sum += modeCompliance[m - 1];
    shares << "Mode: " << m << "," << 100 * (0.6 * double(temperature) * sum) / RT << '\n';
  }
  // The first file is complete before the second is opened; a failure here leaves an older second
  // file untouched.
  if (!written(shares, kShares)) return false;

  std::ofstream kappa(kCollectivity, std::ios::trunc);
  if (!opened(kappa, kCollectivity)) return false;
  kappa << "," << "Collective Term (k_i)" << '\n';
  for (int k = 0; k < modeCount; ++k)
    kappa << "i: " << k << "," << collectivity(eigenvectorMatrix.get(), modeCount, k, amountOfAtoms) << '\n';
  return written(kappa, kCollectivity);
}
