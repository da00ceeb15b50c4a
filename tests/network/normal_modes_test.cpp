/*
 * Checks the modal analysis of an elastic network: constructHessianMatrix leaves a 1-based Hessian
 * copy, and calculateEigen turns it into ascending eigenvalues, their inverses and the
 * eigenvectors in two layouts. The reference solver is held against the same routines called by
 * hand, and the engine solver against the reference. Further tests cover networks with extra zero
 * modes, a solve fed with NaN, and the zeroed arrays set up without a solve. Console text and
 * message boxes are captured because the notices to the user are part of the checked result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "math/diagonal_symmetric.h"

#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "network_fixture.h"

namespace {

TEST(NormalModes, UbiquitinEigenvaluesMatchIndependentPrograms) {
  ui::RecordingProgress chosen;
  ui::RecordingProgress installed;  // the bar below the windows, not chosen here
  auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
  ASSERT_TRUE(model->constructHessianMatrix(chosen));
  // The reference solver run on its own over the same copy: the model's
  // modes on the reference road must be these to the bit.
  const int n = model->threeN, nodes = model->amountOfAtoms;
  // Row 0 and column 0 are padding in the 1-based layout, so element (r, c) sits at r * stride +
  // c.
  const std::size_t stride = n + 1;
  // Copied before calculateEigen runs, because the solve releases hessianCopy.
  std::vector<double> vectors(model->hessianCopy.get(), model->hessianCopy.get() + stride * stride);
  std::vector<double> values(stride), subDiagonal(stride);
  // The order matters: tred2 reduces the matrix to a diagonal and a subdiagonal and leaves the
  // transformation in vectors, tqli turns that into eigenvectors, and eigsrt reorders values and
  // columns together.
  DiagonalSymmetric::tred2(vectors.data(), n, values.data(), subDiagonal.data());
  ASSERT_TRUE(DiagonalSymmetric::tqli(values.data(), subDiagonal.data(), n, vectors.data()));
  DiagonalSymmetric::eigsrt(values.data(), vectors.data(), n);
  testconsole::capture();
  ASSERT_TRUE(model->calculateEigen(chosen, symmetric_eigen::Solver::Reference));
  EXPECT_NE(testconsole::captured().find("eigen solver: reference"), std::string::npos);

  const double expected[10] = {0.022710, 0.034774, 0.076280, 0.120318, 0.196792,
                               0.464860, 0.568533, 0.640297, 0.702408, 0.734774};
  for (int k = 0; k < 10; ++k) {
    // Indices 1 to 6 hold the rigid-body modes, so mode k is found at k + 7. The bound adds half a
    // unit of the sixth decimal to a relative 1e-5: mode 0 may differ by 2.3e-7 + 5e-7, about
    // 7.3e-7.
    EXPECT_NEAR(model->eigenvalues[k + 7], expected[k], 1e-5 * expected[k] + 5e-7) << "mode " << k;
    EXPECT_EQ(model->inverseEigenvalues[k], 1.0 / model->eigenvalues[k + 7]);
  }
  for (int c = 1; c <= 6; ++c) EXPECT_NEAR(model->eigenvalues[c], 0.0, 1e-10);
  for (int c = 1; c <= n; ++c) ASSERT_EQ(model->eigenvalues[c], values[c]) << c;
  EXPECT_EQ(model->extraZeroModes, 0);
  EXPECT_TRUE(model->eigenCalculated);
  EXPECT_EQ(chosen.maximum(), 12 * nodes + 10);
  // The sum is 10 * nodes + 4, so 2 * nodes + 6 steps of the maximum are still open after these
  // two calls.
  EXPECT_EQ(chosen.steps(), (4 * nodes + 1) + (6 * nodes + 3));
  // An untouched installed bar shows that both calls step the bar they were handed.
  EXPECT_EQ(installed.steps(), 0);
  EXPECT_EQ(installed.maximum(), 0);

  // V and its transpose hold the non-rigid eigenvectors, mode k = column k + 7.
  const int modes = model->modeCount;
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < modes; ++k) {
      // Moves from the 1-based solver layout to the 0-based model layouts: r = 0, k = 0 reads
      // vectors[stride + 7].
      const double v = vectors[(r + 1) * stride + k + 7];
      ASSERT_EQ(model->eigenvectorMatrix[std::size_t(r) * modes + k], v);
      ASSERT_EQ(model->transposedEigenvectors[std::size_t(k) * n + r], v);
    }
  // Nothing reads the Hessian or its copy once the modes are in V.
  EXPECT_EQ(model->hessian, nullptr);
  EXPECT_EQ(model->hessianCopy, nullptr);
  for (const double* a : {model->displacement.get(), model->baseDisplacement.get(), model->forceDisplacement.get()})
    for (int r = 0; r < n; ++r) ASSERT_EQ(a[r], 0.0);
  ASSERT_NE(model->modeCompliance.get(), nullptr);
}

// The engine gives the reference's eigenvalues and modes (each of either
// sign) on the model's own road.
TEST(NormalModes, EngineModesAreTheReferenceModes) {
  auto solve = [](symmetric_eigen::Solver solver) {
    auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
    EXPECT_TRUE(model->constructHessianMatrix(ui::progress()));
    EXPECT_TRUE(model->calculateEigen(ui::progress(), solver));
    return model;
  };
  const auto reference = solve(symmetric_eigen::Solver::Reference);
  const auto engine = solve(symmetric_eigen::Solver::Engine);
  const int n = reference->threeN, modes = reference->modeCount;
  // The values ascend, so index n holds the largest. It scales the bound for all of them, since a
  // relative bound on the near-zero rigid-body eigenvalues would mean nothing.
  const double largest = reference->eigenvalues[n];
  for (int c = 1; c <= n; ++c) ASSERT_NEAR(engine->eigenvalues[c], reference->eigenvalues[c], 1e-12 * largest) << c;
  for (int k = 0; k < modes; ++k) {
    // The modes of 1UBI are simple: each mode is the other's up to sign.
    EXPECT_NEAR(engine->inverseEigenvalues[k], reference->inverseEigenvalues[k], 1e-12 * reference->inverseEigenvalues[k]);
    // Both modes have unit length, so equal modes give a dot product of 1 or -1, and squaring it
    // drops the free sign.
    double dot = 0.0;
    for (int r = 0; r < n; ++r) {
      dot += engine->transposedEigenvectors[std::size_t(k) * n + r] * reference->transposedEigenvectors[std::size_t(k) * n + r];
      ASSERT_EQ(engine->eigenvectorMatrix[std::size_t(r) * modes + k], engine->transposedEigenvectors[std::size_t(k) * n + r]);
    }
    ASSERT_NEAR(dot * dot, 1.0, 1e-12) << "mode " << k;
  }
  EXPECT_EQ(engine->hessianCopy, nullptr);
  EXPECT_EQ(engine->hessian, nullptr);
}

// Parts that no spring holds add zero modes beyond the six rigid-body ones:
// they are counted, lose their inverse eigenvalue and the user is told.
TEST(NormalModes, ExtraZeroModesAreCountedExcludedAndReported) {
  struct Case {
    const char* file;
    float rc;
    int extra;  // beyond the six rigid-body modes
  };
  // The networks have 19 and 10 zero modes in all; less the six rigid-body ones, 13 and 4 are
  // extra.
  for (const Case& c : {Case{"3MHT.pdb", 11.0f, 19 - 6}, Case{"1UBI.pdb", 7.0f, 10 - 6}}) {
    // A new prompter for each case keeps the message count below at one.
    ui::ScriptedPrompter prompter;
    testconsole::capture();
    auto model = testnet::makeNetwork(c.file, c.rc);
    ASSERT_TRUE(testnet::analyse(*model)) << c.file;
    const std::string console = testconsole::captured();
    EXPECT_EQ(model->extraZeroModes, c.extra) << c.file;
    for (int k = 0; k < model->modeCount; ++k) {
      // Ascending order puts the extra zero modes first: for 1UBI at 7 angstrom, k = 0 to 3 hold
      // exactly 0.0 and k = 4 is the first positive inverse.
      if (k < c.extra)
        EXPECT_EQ(model->inverseEigenvalues[k], 0.0) << c.file << " mode " << k;
      else
        EXPECT_GT(model->inverseEigenvalues[k], 0.0) << c.file << " mode " << k;
    }
    EXPECT_NE(console.find("the elastic network has " + std::to_string(c.extra) + " zero modes beyond the six"),
              std::string::npos)
        << c.file;
    ASSERT_EQ(prompter.messages().size(), 1u) << c.file;
    EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Warning");
    EXPECT_NE(prompter.messages()[0].text.find("larger cutoff"), std::string::npos);
  }
}

// Both solvers have to report the failure the same way: false, one console line, one error box and
// no result arrays.
TEST(NormalModes, AFailedSolveStopsTheAnalysisAndTellsTheUser) {
  for (const auto solver : {symmetric_eigen::Solver::Engine, symmetric_eigen::Solver::Reference}) {
  ui::ScriptedPrompter prompter;
  auto model = testnet::makeNetwork(testnet::nodesAt({{0, 0, 0}, {3.8, 0, 0}, {0, 3.8, 0}, {0, 0, 3.8}}), 11.0f);
  ASSERT_TRUE(model->constructHessianMatrix(ui::progress()));
  const int stride = model->threeN + 1;
  // Both mirrored elements are set so that the matrix stays symmetric in form. Four nodes give
  // threeN = 12 and stride 13, so these are indices 29 and 41.
  model->hessianCopy[2 * stride + 3] = model->hessianCopy[3 * stride + 2] = std::numeric_limits<double>::quiet_NaN();
  testconsole::capture();
  EXPECT_FALSE(model->calculateEigen(ui::progress(), solver));
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("the eigen solve of the Hessian failed"), std::string::npos) << console;
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");
  EXPECT_FALSE(model->eigenCalculated);
  EXPECT_EQ(model->eigenvectorMatrix.get(), nullptr);
  EXPECT_EQ(model->inverseEigenvalues.get(), nullptr);
  }
}

// Needs neither a Hessian nor a solve; the eigenvalue loop includes the padding entry at index 0.
TEST(NormalModes, BlankArraysForImportedEigenvalues) {
  auto model = testnet::makeNetwork(testnet::nodesAt({{0, 0, 0}, {3.8, 0, 0}, {0, 3.8, 0}}), 11.0f);
  ASSERT_TRUE(model->setupBlankArrays());
  EXPECT_EQ(model->totalMaxModes, -1);
  EXPECT_TRUE(model->standardData);
  EXPECT_EQ(model->loadResult, LoadResultModal);
  for (int k = 0; k < model->modeCount; ++k) EXPECT_EQ(model->inverseEigenvalues[k], 0.0);
  for (int c = 0; c <= model->threeN; ++c) EXPECT_EQ(model->eigenvalues[c], 0.0);
}

}  // namespace
