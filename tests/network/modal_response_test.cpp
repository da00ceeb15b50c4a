/*
 * Compares the model's two ways of computing a force response with plain sums written out here,
 * bit for bit. The fixture gives the model random modes, compliances and a response matrix from
 * fixed seeds and keeps its own copies, from which the expected results are formed. The tests vary
 * the mode count, the mode list and the node, including values out of range and an absent matrix.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "network/response/modal_response.h"

namespace {

// The plain formulation: one coordinate after the other, its terms in mode
// order from 0.
std::vector<double> plainModal(const std::vector<double>& v, const std::vector<double>& compliance, int threeN,
                               const double G[3], int node, const std::vector<int>& modes) {
  // Holds one coefficient for each listed mode: the force projected on the mode's three entries
  // for the node, times the compliance. Indices are not checked here, so the tests pass only the
  // modes that the model should use.
  std::vector<double> c(modes.size());
  for (std::size_t t = 0; t < modes.size(); ++t) {
    const double* row = &v[modes[t] * threeN];
    double p = 0.0;
    for (int a = 0; a < 3; ++a) p += row[3 * node + a] * G[a];
    c[t] = p * compliance[modes[t]];
  }
  std::vector<double> out(threeN);
  for (int j = 0; j < threeN; ++j) {
    double sum = 0.0;
    for (std::size_t t = 0; t < modes.size(); ++t) sum += v[modes[t] * threeN + j] * c[t];
    out[j] = sum;
  }
  return out;
}

std::vector<double> randomValues(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> v(count);
  for (double& x : v) x = value(generator);
  return v;
}

// A model of 7 nodes holding M = 9 random modes and a random response matrix.
class ModalResponseTest : public ::testing::Test {
 protected:
  static constexpr int kNodes = 7;
  static constexpr int kThreeN = 3 * kNodes;
  static constexpr int kModes = 9;

  void SetUp() override {
    vectors = randomValues(kModes * kThreeN, 1);
    compliance = randomValues(kThreeN - 6, 2);
    matrix = randomValues(kThreeN * kThreeN, 3);
    model.amountOfAtoms = kNodes;
    model.threeN = kThreeN;
    model.modeCount = kThreeN - 6;
    model.totalMaxModes = kModes;
    model.modeVectors = new double[vectors.size()];
    std::copy(vectors.begin(), vectors.end(), model.modeVectors);
    model.modeCompliance = new double[compliance.size()];
    std::copy(compliance.begin(), compliance.end(), model.modeCompliance);
    model.modeCoefficients = new double[kModes];
    model.responseMatrix = new double[matrix.size()];
    std::copy(matrix.begin(), matrix.end(), model.responseMatrix);
  }

  ElasticNetworkModel model;
  std::vector<double> vectors, compliance, matrix;
  const double force[3] = {0.3, -1.7, 2.25};
  // Starts at 99 so that an entry the response fails to write shows up, above all where zeros are
  // expected.
  std::vector<double> out = std::vector<double>(kThreeN, 99.0);
};

TEST_F(ModalResponseTest, FirstModesMatchThePlainSumBitForBit) {
  // A count of zero must still write zeros over the 99s. The comparison is exact, so however the
  // model groups the modes, it has to round like the plain sum.
  for (int n : {0, 1, 3, 4, 5, 8, kModes}) {
    std::vector<int> first(n);
    for (int t = 0; t < n; ++t) first[t] = t;
    model.modalResponse(force, 4, n, nullptr, out.data());
    EXPECT_EQ(out, plainModal(vectors, compliance, kThreeN, force, 4, first)) << n << " modes";
  }
}

TEST_F(ModalResponseTest, ListedModesMatchThePlainSumAndKeepTheirCoefficients) {
  const std::vector<int> listed = {7, 2, 5, 0, 8};
  model.modalResponse(force, 6, static_cast<int>(listed.size()), listed.data(), out.data());
  EXPECT_EQ(out, plainModal(vectors, compliance, kThreeN, force, 6, listed));
  // Mode 7 is first in the list and node 6 starts at coordinate 18, so the entries begin at 7 x 21
  // + 18 = 165. The coefficient lies at list position 0, not at index 7.
  const double* row = &vectors[7 * kThreeN + 18];
  EXPECT_EQ(model.modeCoefficients[0], ((0.0 + row[0] * force[0]) + row[1] * force[1] + row[2] * force[2]) *
                                           compliance[7]);
}

TEST_F(ModalResponseTest, CountsAndIndicesBeyondTheKeptModesAreLeftOut) {
  model.modalResponse(force, 1, 500, nullptr, out.data());
  std::vector<int> all(kModes);
  for (int t = 0; t < kModes; ++t) all[t] = t;
  EXPECT_EQ(out, plainModal(vectors, compliance, kThreeN, force, 1, all));

  // Modes run from 0 to 8, so kModes itself is the first index out of range; only 3 and 1 remain,
  // in list order.
  const std::vector<int> listed = {3, kModes, -1, 1, 4000};
  model.modalResponse(force, 1, static_cast<int>(listed.size()), listed.data(), out.data());
  EXPECT_EQ(out, plainModal(vectors, compliance, kThreeN, force, 1, {3, 1}));
}

TEST_F(ModalResponseTest, ResponseMatrixFormSumsTheNodesThreeColumns) {
  model.responseMatrixResponse(force, 2, out.data());
  for (int j = 0; j < kThreeN; ++j) {
    const double* y = &matrix[j * kThreeN + 6];
    EXPECT_EQ(out[j], ((0.0 + y[0] * force[0]) + y[1] * force[1]) + y[2] * force[2]) << j;
  }
}

TEST_F(ModalResponseTest, NoResponseWithoutArraysOrForAnUnknownNode) {
  // The last node index is 6, so kNodes is one past it; the output is zeroed and not left as it
  // was.
  model.modalResponse(force, kNodes, 3, nullptr, out.data());
  EXPECT_EQ(out, std::vector<double>(kThreeN, 0.0));
  std::fill(out.begin(), out.end(), 99.0);
  model.responseMatrixResponse(force, -1, out.data());
  EXPECT_EQ(out, std::vector<double>(kThreeN, 0.0));
  delete[] model.responseMatrix;
  model.responseMatrix = nullptr;
  std::fill(out.begin(), out.end(), 99.0);
  model.responseMatrixResponse(force, 0, out.data());
  EXPECT_EQ(out, std::vector<double>(kThreeN, 0.0));
}

}  // namespace
