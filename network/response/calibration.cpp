#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/model/network_size.h"
#include "platform/console/console.h"

namespace {

// kT in kcal/mol is temperature x kKTAt300K / 300.0, taken in that order:
// folding the two constants into one factor changes the last bit for many
// temperatures, and with it every byte of the processed files.
constexpr double kKTAt300K = 0.6;
constexpr double kBFactorToMsf = 0.037995443865876666;    // 3 / (8 pi^2)
constexpr double kEightPiSquared = 78.95683520871486;
constexpr double kAmplitudeFactor = 900.0;

// The mean over the nodes of the root-mean-square thermal fluctuation that
// the network itself predicts at kT: node i moves by
// sqrt(kT sum_k compliance_k |mode k at node i|^2). Uses the own analysis'
// eigenvectors, else the imported modes.
double networkFluctuationAmplitude(const ElasticNetworkModel& model, double kT) {
  const std::size_t n = static_cast<std::size_t>(model.threeN);
  const std::size_t modes = static_cast<std::size_t>(model.modeCount);
  const double* vectors = model.eigenvectorMatrix.get();
  std::size_t usable = modes;
  std::size_t modeStride = 1, coordinateStride = modes;  // V[r][k] at r * modes + k
  if (vectors == nullptr) {
    vectors = model.modeVectors.get();
    usable = model.totalMaxModes > 0 ? std::min(modes, static_cast<std::size_t>(model.totalMaxModes)) : 0;
    modeStride = n, coordinateStride = 1;  // mode k in row k
  }
  if (vectors == nullptr || usable == 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < model.amountOfAtoms; ++i) {
    double meanSquare = 0.0;
    for (std::size_t k = 0; k < usable; ++k) {
      const double compliance = model.modeCompliance[k];
      if (!std::isfinite(compliance)) continue;
      for (std::size_t a = 0; a < 3; ++a) {
        const double v = vectors[(3 * static_cast<std::size_t>(i) + a) * coordinateStride + k * modeStride];
        meanSquare += compliance * v * v;
      }
    }
    sum += std::sqrt(kT * meanSquare);
  }
  return sum / model.amountOfAtoms;
}

double bFactorAmplitude(const ElasticNetworkModel& model) {
  double sum = 0.0;
  for (int i = 0; i < model.amountOfAtoms; ++i)
    sum += std::sqrt(model.nodes[i]->bFactor * kAmplitudeFactor / (double(model.temperature) * kEightPiSquared));
  return (1.0 / model.amountOfAtoms) * sum;
}

}  // namespace

void ElasticNetworkModel::calculateForceScaler(float averageForce, bool readingStandard) {
  springConstant = 0.0;
  readingStandardData = readingStandard;
  if (network::refuseTooSmallNetwork(*this, "the calibration") || inverseEigenvalues == nullptr ||
      eigenvalues == nullptr) {
    console::line(console::Warning) << "no modes to calibrate";
    return;
  }
  const std::size_t n = static_cast<std::size_t>(threeN);
  const std::size_t modes = static_cast<std::size_t>(modeCount);

  const double kT = double(temperature) * kKTAt300K / 300.0;
  double sumInverse = 0.0;
  for (std::size_t k = 0; k < modes; ++k) sumInverse += inverseEigenvalues[k];
  double sumB = 0.0;
  for (int i = 0; i < amountOfAtoms; ++i) sumB += nodes[i]->bFactor;

  eightPiSquared = kEightPiSquared;
  double K = 0.0;
  bool fromBFactors = !nmrExperiment && sumB > 0.0;
  if (fromBFactors) {
    K = (kT * sumInverse) / (kBFactorToMsf * sumB);
    fromBFactors = std::isfinite(K) && K > 0.0;
  }
  // Without usable B-factors (NMR models carry none, some files hold zeros)
  // the network is taken at unit stiffness and the amplitude that the force
  // scale aims at is the network's own thermal fluctuation. A network that
  // no spring holds has no mode to calibrate, whatever its B-factors hold.
  if (!fromBFactors) K = 1.0;
  if (!fromBFactors && sumInverse == 0.0)
    console::line(console::Warning) << "the elastic network has no non-rigid mode: no spring within the cutoff Rc of "
                                    << rc << " A holds its nodes";
  else if (!fromBFactors)
    console::line(console::Announcement)
        << (nmrExperiment ? "NMR structure" : "no usable B-factors (they sum to " + std::to_string(sumB) + ")")
        << ": spring constant set to 1 and the mean amplitude taken from the network's thermal fluctuations at "
        << temperature << " K";
  springConstant = K;
  console::line() << "calculated K: " << K;

  const double perCoordinate = (1.0 / (double(n) * K)) * sumInverse;

  scaledEigenvalues.reset();
  scaledEigenvalues = std::make_unique_for_overwrite<double[]>(modes);
  for (std::size_t k = 0; k < modes; ++k) scaledEigenvalues[k] = eigenvalues[k + 7] * K;

  kcalPerNewton = std::pow(10.0, 10.0) * 1.4396;

  // A mode without an inverse eigenvalue (a zero mode, or one whose value was
  // not entered) has no compliance.
  if (modeCompliance == nullptr) modeCompliance = std::make_unique_for_overwrite<double[]>(modes);
  for (std::size_t k = 0; k < modes; ++k) modeCompliance[k] = 0.0;
  for (std::size_t k = 0; k < modes; ++k)
    if (inverseEigenvalues[k] != 0.0) modeCompliance[k] = 1.0 / scaledEigenvalues[k];

  const double amplitude = fromBFactors ? bFactorAmplitude(*this) : networkFluctuationAmplitude(*this, kT);

  const double denominator = double(averageForce) * kcalPerNewton * perCoordinate;
  console::line() << "Simple Denom: " << denominator;
  console::line() << "Final Numerator: " << amplitude;
  hapticScale = amplitude / denominator;
  if (!std::isfinite(hapticScale)) {
    console::line(console::Warning) << "the force scale is not a number (denominator " << denominator
                                    << "): device forces will not move the network";
    hapticScale = 0.0;
  }
  console::line() << "S: " << hapticScale;

  if (!readingStandard) {
    calculateY();
    ppMatrixAvailable = true;
  }
  setupDone = true;
}

void ElasticNetworkModel::finalize_inv_HDK(int n) {
  console::line() << "zeroing non set modes: " << (n - 6) << " up to: " << modeCount;
  if (modeCompliance == nullptr) return;
  for (int k = std::max(n - 6, 0); k < modeCount; ++k) modeCompliance[k] = 0.0;
}
