#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "network_fixture.h"

namespace {

constexpr double kBFactorToMsf = 0.037995443865876666;

bool allFinite(const double* a, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(a[i])) return false;
  return true;
}

// What calibration leaves behind must be usable: finite, positive K and S,
// compliances and a response matrix.
void expectUsableCalibration(const ElasticNetworkModel& model, const std::string& label) {
  const std::size_t n = model.threeN, modes = model.modeCount;
  EXPECT_TRUE(std::isfinite(model.springConstant) && model.springConstant > 0.0) << label << model.springConstant;
  EXPECT_TRUE(std::isfinite(model.hapticScale) && model.hapticScale > 0.0) << label << model.hapticScale;
  EXPECT_DOUBLE_EQ(model.kcalPerNewton, 1.4396e10) << label;
  ASSERT_NE(model.modeCompliance.get(), nullptr) << label;
  ASSERT_NE(model.scaledEigenvalues.get(), nullptr) << label;
  EXPECT_TRUE(allFinite(model.modeCompliance.get(), modes)) << label;
  ASSERT_NE(model.responseMatrix.get(), nullptr) << label;
  EXPECT_TRUE(allFinite(model.responseMatrix.get(), n * n)) << label;
  EXPECT_TRUE(model.ppMatrixAvailable) << label;
  EXPECT_TRUE(model.setupComplete()) << label;
}

// Mean over the nodes of sqrt(kT x the trace of the node's block of Y).
double meanAmplitudeFromResponse(const ElasticNetworkModel& model) {
  const double kT = double(model.temperature) * 0.6 / 300.0;
  const std::size_t n = model.threeN;
  double sum = 0.0;
  for (int i = 0; i < model.amountOfAtoms; ++i) {
    double trace = 0.0;
    for (std::size_t a = 0; a < 3; ++a) trace += model.responseMatrix[(3 * i + a) * n + 3 * i + a];
    sum += std::sqrt(kT * trace);
  }
  return sum / model.amountOfAtoms;
}

TEST(Calibration, BFactorsGiveTheSpringConstantAndTheForceScale) {
  auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
  model->set_X_RAY_Temperature(300.0f);
  ASSERT_TRUE(testnet::analyse(*model));
  model->calculateForceScaler(1.0f, false);
  expectUsableCalibration(*model, "1UBI");

  const int nodes = model->amountOfAtoms, modes = model->modeCount;
  double sumInverse = 0.0, sumB = 0.0, amplitude = 0.0;
  for (int k = 0; k < modes; ++k) sumInverse += 1.0 / model->eigenvalues[k + 7];
  for (int i = 0; i < nodes; ++i) {
    sumB += model->nodes[i]->bFactor;
    amplitude += std::sqrt(kBFactorToMsf * model->nodes[i]->bFactor);  // at 300 K
  }
  amplitude /= nodes;
  const double kT = 0.6;
  const double K = kT * sumInverse / (kBFactorToMsf * sumB);
  EXPECT_NEAR(model->springConstant, K, 1e-12 * K);
  for (int k = 0; k < modes; ++k) {
    EXPECT_EQ(model->scaledEigenvalues[k], model->eigenvalues[k + 7] * model->springConstant);
    EXPECT_EQ(model->modeCompliance[k], 1.0 / model->scaledEigenvalues[k]);
  }
  // S turns the device's average force into a force that moves a coordinate
  // by the mean amplitude, through the mean compliance per coordinate.
  const double meanCompliance = sumInverse / (3.0 * nodes * K);
  EXPECT_NEAR(model->hapticScale, amplitude / (1.4396e10 * meanCompliance), 1e-10 * model->hapticScale);
}

// S = r / D with r = (1 / N) x the sum of the node amplitudes and
// D = F x factor x c, c = (1 / (3N K)) x the sum of the inverse eigenvalues,
// each product taken in that order, so the scale is the same to the bit.
TEST(Calibration, ForceScaleFollowsTheStatedOrderOfOperations) {
  auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
  // At 280 K the two ways of taking the mean amplitude round apart.
  model->set_X_RAY_Temperature(280.0f);
  ASSERT_TRUE(testnet::analyse(*model));
  const float averageForce = 0.7f;
  model->calculateForceScaler(averageForce, true);

  const int nodes = model->amountOfAtoms;
  double sumInverse = 0.0, sumAmplitude = 0.0;
  for (int k = 0; k < model->modeCount; ++k) sumInverse += model->inverseEigenvalues[k];
  for (int i = 0; i < nodes; ++i)
    sumAmplitude += std::sqrt(model->nodes[i]->bFactor * 900.0 / (280.0 * 78.95683520871486));
  const double r = (1.0 / nodes) * sumAmplitude;
  const double c = (1.0 / (3.0 * nodes * model->springConstant)) * sumInverse;
  const double D = double(averageForce) * model->kcalPerNewton * c;
  EXPECT_EQ(model->hapticScale, r / D);
}

// kT = T x 0.6 / 300.0 in that order; at these temperatures T x (0.6 / 300)
// rounds differently, and so would K and every byte the files keep.
TEST(Calibration, KTIsTakenInTheStatedOrder) {
  auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
  ASSERT_TRUE(testnet::analyse(*model));
  double sumInverse = 0.0, sumB = 0.0;
  for (int k = 0; k < model->modeCount; ++k) sumInverse += model->inverseEigenvalues[k];
  for (int i = 0; i < model->amountOfAtoms; ++i) sumB += model->nodes[i]->bFactor;
  for (const float kelvin : {273.0f, 277.0f, 350.0f, 100.5f, 300.0f}) {
    model->set_X_RAY_Temperature(kelvin);
    model->calculateForceScaler(1.0f, true);
    const double kT = double(kelvin) * 0.6 / 300.0;
    EXPECT_EQ(model->springConstant, (kT * sumInverse) / (kBFactorToMsf * sumB)) << kelvin << " K";
  }
}

// With a cutoff below every node distance no spring holds the network: the
// console names that, not the B-factors.
TEST(Calibration, NetworkWithoutSpringsSaysItHasNoNonRigidMode) {
  ui::ScriptedPrompter prompter;
  auto model = testnet::makeNetwork("1UBI.pdb", 1.0f);
  ASSERT_EQ(model->springCount, 0);
  ASSERT_TRUE(testnet::analyse(*model));
  testconsole::capture();
  model->calculateForceScaler(1.0f, false);
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("the elastic network has no non-rigid mode"), std::string::npos) << console;
  EXPECT_EQ(console.find("B-factors"), std::string::npos) << console;
  EXPECT_EQ(model->hapticScale, 0.0);
}

// NMR models have no crystallographic B-factors, and some files carry only
// zeros: the network is taken at unit stiffness and aims at its own thermal
// amplitude instead, and everything downstream is computed.
TEST(Calibration, WithoutUsableBFactorsTheNetworkCalibratesItself) {
  struct Case {
    const char* label;
    const char* file;
    bool nmr;
    bool zeroBFactors;
  };
  for (const Case& c : {Case{"NMR file", "2K39_truncated.pdb", true, false},
                        Case{"NMR flag, B-factors present", "1UBI.pdb", true, false},
                        Case{"all B-factors zero", "1UBI.pdb", false, true}}) {
    std::vector<testdata::PdbNode> nodes = testdata::readPdbNodes(testnet::dataFile(c.file));
    if (c.zeroBFactors)
      for (testdata::PdbNode& node : nodes) node.bFactor = 0.0;
    auto model = testnet::makeNetwork(nodes, 11.0f);
    model->set_NMR_Exp(c.nmr);
    model->set_X_RAY_Temperature(308.0f);
    ASSERT_TRUE(testnet::analyse(*model)) << c.label;
    testconsole::capture();
    model->calculateForceScaler(1.0f, false);
    const std::string console = testconsole::captured();
    EXPECT_NE(console.find("spring constant set to 1 and the mean amplitude taken from the network's thermal "
                           "fluctuations at 308 K"),
              std::string::npos)
        << c.label << console;
    EXPECT_EQ(model->springConstant, 1.0) << c.label;
    expectUsableCalibration(*model, c.label);
    double sumInverse = 0.0;
    for (int k = 0; k < model->modeCount; ++k) sumInverse += model->inverseEigenvalues[k];
    const double meanCompliance = sumInverse / model->threeN;  // K = 1
    EXPECT_NEAR(model->hapticScale, meanAmplitudeFromResponse(*model) / (1.4396e10 * meanCompliance),
                1e-9 * model->hapticScale)
        << c.label;
  }
}

// Without the exclusion these modes have eigenvalues of about 1e-16 and the
// calibration explodes (K of order -1e12, metre-sized displacements).
TEST(Calibration, ExtraZeroModesCarryNoCompliance) {
  ui::ScriptedPrompter prompter;
  auto model = testnet::makeNetwork("3MHT.pdb", 11.0f);
  ASSERT_TRUE(testnet::analyse(*model));
  model->calculateForceScaler(1.0f, false);
  expectUsableCalibration(*model, "3MHT");
  for (int k = 0; k < model->modeCount; ++k) {
    if (k < model->extraZeroModes)
      EXPECT_EQ(model->modeCompliance[k], 0.0) << k;
    else
      EXPECT_GT(model->modeCompliance[k], 0.0) << k;
  }
  // A spring constant of the usual order of a kcal/mol/A^2.
  EXPECT_GT(model->springConstant, 0.1);
  EXPECT_LT(model->springConstant, 10.0);
}

TEST(Calibration, ImportedModesWithoutValuesAreZeroedAndSharesFollowTheCompliance) {
  auto model = testnet::makeNetwork(testnet::nodesAt({{0, 0, 0}, {3.8, 0, 0}, {0, 3.8, 0}, {0, 0, 3.8}}), 11.0f);
  model->set_X_RAY_Temperature(300.0f);
  ASSERT_TRUE(model->setupBlankArrays());
  const double entered[3] = {0.5, 1.0, 2.0};  // modes 0..2 of six
  for (int k = 0; k < 3; ++k) {
    model->eigenvalues[k + 7] = entered[k];
    model->inverseEigenvalues[k] = 1.0 / entered[k];
  }
  model->calculateForceScaler(1.0f, true);
  EXPECT_EQ(model->responseMatrix.get(), nullptr);  // standard data: no Y
  EXPECT_FALSE(model->ppMatrixAvailable);
  EXPECT_TRUE(model->setupComplete());
  for (int k = 0; k < model->modeCount; ++k) EXPECT_TRUE(std::isfinite(model->modeCompliance[k])) << k;
  for (int k = 3; k < model->modeCount; ++k) EXPECT_EQ(model->modeCompliance[k], 0.0) << k;

  const double K = model->springConstant;
  EXPECT_DOUBLE_EQ(model->getRMSingle(1), 0.6 * 300.0 / (1.0 * K));
  EXPECT_DOUBLE_EQ(model->getRMForTest(2), 0.6 * 300.0 * (1.0 / (0.5 * K) + 1.0 / (1.0 * K)));
  EXPECT_DOUBLE_EQ(model->getRTotal(), model->getRMForTest(3));
  EXPECT_EQ(model->getRMSingle(-1), 0.0);
  EXPECT_EQ(model->getRMSingle(model->modeCount), 0.0);

  model->finalize_inv_HDK(6 + 2);  // two values entered
  EXPECT_GT(model->modeCompliance[1], 0.0);
  EXPECT_EQ(model->modeCompliance[2], 0.0);
  model->finalize_inv_HDK(4);  // fewer than the rigid modes: nothing kept
  EXPECT_EQ(model->getRTotal(), 0.0);
}

}  // namespace
