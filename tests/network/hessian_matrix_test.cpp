/*
 * Checks the Hessian that the network builds for ubiquitin against one formed here over every pair
 * of nodes. The test loads the structure, lets the model build its matrix and compares each entry
 * exactly; it also checks symmetry, block row sums, the progress counts and the shifted copy made
 * for the solver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "molecule/atom.h"
#include "molecule/scene_units.h"
#include "network_fixture.h"
#include "platform/ui/scripted_prompter.h"

namespace {

// The Hessian straight from its definition, over every pair of nodes: the
// reference for the neighbour-list build.
std::vector<double> hessianOverAllPairs(const ElasticNetworkModel& model) {
  const int nodes = model.amountOfAtoms, n = model.threeN;
  std::vector<double> h(static_cast<std::size_t>(n) * n, 0.0);
  const float cutoff = static_cast<float>(model.rc * kSceneUnitsPerAngstrom);
  for (int i = 0; i < nodes; ++i) {
    const Vector3d& p = model.nodes[i]->localPosition;
    double diagonal[6] = {0, 0, 0, 0, 0, 0};
    for (int j = 0; j < nodes; ++j) {
      const Vector3d& q = model.nodes[j]->localPosition;
      // The cutoff is strict, so a pair exactly at it is not linked. Pairs at the same position
      // are left out because r2 would be zero and the divisions below would have no meaning.
      if (j == i || !(p.euclideanDistance(q) < cutoff) || p.squaredEuclideanDistance(q) == 0.0) continue;
      const double d[3] = {double(p.x) - q.x, double(p.y) - q.y, double(p.z) - q.z};
      const double r2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      const double t[6] = {d[0] * d[0] / r2, d[1] * d[1] / r2, d[2] * d[2] / r2,
                           d[0] * d[1] / r2, d[0] * d[2] / r2, d[1] * d[2] / r2};
      // The diagonal block gathers the terms that the other blocks hold negated, which is what
      // makes each block row add up to zero.
      for (int e = 0; e < 6; ++e) diagonal[e] += t[e];
      // Maps a block's row and column to the packed order xx, yy, zz, xy, xz, yz, so (1, 2) and
      // (2, 1) both read slot 5.
      const int index[3][3] = {{0, 3, 4}, {3, 1, 5}, {4, 5, 2}};
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) h[(3 * i + a) * std::size_t(n) + 3 * j + b] = -1.0 * t[index[a][b]];
    }
    const int index[3][3] = {{0, 3, 4}, {3, 1, 5}, {4, 5, 2}};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) h[(3 * i + a) * std::size_t(n) + 3 * i + b] = diagonal[index[a][b]];
  }
  return h;
}

TEST(HessianMatrix, UbiquitinHessianIsTheDefinitionSymmetricWithZeroBlockRowSums) {
  ui::RecordingProgress progress;
  auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
  ASSERT_EQ(model->amountOfAtoms, 76);
  ASSERT_TRUE(model->constructHessianMatrix(progress));
  const int n = model->threeN, nodes = model->amountOfAtoms;
  EXPECT_EQ(model->springConstant, 1.0);
  EXPECT_EQ(progress.maximum(), 12 * nodes + 10);
  EXPECT_EQ(progress.steps(), 4 * nodes + 1);

  const std::vector<double> reference = hessianOverAllPairs(*model);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      ASSERT_EQ(model->hessian[r][c], reference[std::size_t(r) * n + c]) << r << "," << c;
      ASSERT_EQ(model->hessian[r][c], model->hessian[c][r]) << r << "," << c;
    }
  for (int r = 0; r < n; ++r)
    for (int b = 0; b < 3; ++b) {
      double sum = 0.0;
      for (int j = 0; j < nodes; ++j) sum += model->hessian[r][3 * j + b];
      // Adding the rounded terms again in column order need not cancel exactly, so this check has
      // a small tolerance.
      EXPECT_NEAR(sum, 0.0, 1e-13) << "row " << r << " axis " << b;
    }

  // The 1-based copy for the solver: row and column 0 zero, the rest shifted.
  const std::size_t stride = n + 1;
  EXPECT_EQ(model->hessianCopySize, static_cast<int>(stride * stride));
  for (std::size_t c = 0; c < stride; ++c) EXPECT_EQ(model->hessianCopy[c], 0.0);
  for (int r = 1; r <= n; ++r) {
    EXPECT_EQ(model->hessianCopy[r * stride], 0.0);
    for (int c = 1; c <= n; ++c) ASSERT_EQ(model->hessianCopy[r * stride + c], model->hessian[r - 1][c - 1]);
  }
}

}  // namespace
