// Eigenvalues entered by the user (ElNemo) or read from the sorted eigen
// text file, and the vectors of that file. Both come from outside, so what
// does not fit the network is left out: values for modes the network does
// not have, components beyond a row's 3N, and eigenvalues that would give a
// mode an infinite or negative compliance (0, negative, not a number), whose
// mode then takes no part (inverse 0 gives compliance 0 in the calibration).
#include <cmath>
#include <cstddef>

#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

void ElasticNetworkModel::insertEigenValue(double value, int mode) {
  if (mode < 0 || mode >= modeCount || inverseEigenvalues == nullptr || eigenvalues == nullptr) {
    console::line() << "eigenvalue " << value << " of mode " << mode + 1 << " ignored: the network has "
                    << modeCount << " non-rigid modes";
    return;
  }
  if (standardData) value /= 10;
  const double inverse = 1 / value;
  if (!(value > 0.0) || !std::isfinite(value) || !std::isfinite(inverse)) {
    console::line() << "eigenvalue " << value << " of mode " << mode + 1
                    << " is not a positive number: the mode is not entered";
    inverseEigenvalues[mode] = 0.0;
    eigenvalues[mode + 7] = 0.0;
    return;
  }
  inverseEigenvalues[mode] = inverse;
  eigenvalues[mode + 7] = value;
}

void ElasticNetworkModel::insertThreeN(int n) {
  threeN = n;
  modeCount = n - 6;
}

void ElasticNetworkModel::insertEigenVector(int row, int component, double value) {
  if (modeVectors == nullptr || row < 0 || row >= totalMaxModes || component < 0 || component >= threeN) return;
  modeVectors[static_cast<std::size_t>(row) * static_cast<std::size_t>(threeN) + component] = value;
}

void ElasticNetworkModel::insertEigenVectors(std::vector<std::vector<double>> rows) {
  const std::size_t kept = totalMaxModes > 0 ? static_cast<std::size_t>(totalMaxModes) : 0;
  if (rows.size() > kept)
    console::line() << rows.size() << " eigenvectors given for " << kept << " modes; the rest are ignored";
  const std::size_t columns = threeN > 0 ? static_cast<std::size_t>(threeN) : 0;
  for (std::size_t r = 0; r < rows.size() && r < kept; ++r) {
    const std::vector<double>& row = rows[r];
    if (row.size() > columns)
      console::line() << "eigenvector " << r + 1 << " holds " << row.size() << " values; the " << row.size() - columns
                      << " beyond " << columns << " are ignored";
    for (std::size_t j = 0; j < row.size() && j < columns; ++j)
      insertEigenVector(static_cast<int>(r), static_cast<int>(j), row[j]);
  }
}
