#include "math/symmetric_eigen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "math/diagonal_symmetric.h"
#include "tests/support/anm_hessian.h"
#include "tests/support/console_capture.h"
#include "eigen_test_support.h"

namespace {

// The engine's rows as the reference's 1-based columns, so that both
// solutions can be compared with the same measures.
std::vector<double> asColumns(const std::vector<double>& rows, std::size_t n, std::size_t count) {
  std::vector<double> columns((n + 1) * (n + 1), 0.0);
  for (std::size_t k = 0; k < count; ++k)
    for (std::size_t r = 0; r < n; ++r) columns[(r + 1) * (n + 1) + k + 1] = rows[k * n + r];
  return columns;
}

// For every engine vector of a cluster of eigenvalues closer than `gap`:
// 1 minus its squared overlap with the reference vectors of that cluster.
double largestOverlapDefect(const std::vector<double>& reference, const std::vector<double>& engine,
                            const std::vector<double>& values, std::size_t n, std::size_t count, double gap) {
  const std::size_t w = n + 1;
  double worst = 0.0;
  eigentest::forEachCluster(values, n, gap, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < std::min(end, count + 1); ++k) {
      double overlap = 0.0;
      for (std::size_t c = begin; c < end; ++c) {
        double dot = 0.0;
        for (std::size_t r = 1; r <= n; ++r) dot += reference[r * w + c] * engine[r * w + k];
        overlap += dot * dot;
      }
      worst = std::max(worst, std::fabs(1.0 - overlap));
    }
  });
  return worst;
}

// Two chains far apart: a network with zero modes beyond the six rigid-body
// ones, whose eigenvalues come in a cluster of twelve.
std::vector<double> twoChainHessian() {
  std::vector<anm::Point> nodes = anm::randomWalkChain(40, 41);
  for (const anm::Point& p : anm::randomWalkChain(30, 42)) nodes.push_back({p[0] + 500.0, p[1], p[2]});
  return anm::hessian(nodes, 11.0);
}

// A diagonal matrix is its own tridiagonal form: every reflector of the
// reduction is the identity, with a zero scalar.
std::vector<double> diagonalMatrix(std::size_t n) {
  std::vector<double> a((n + 1) * (n + 1), 0.0);
  for (std::size_t i = 1; i <= n; ++i) a[i * (n + 2)] = static_cast<double>((i * 37) % n) - 0.5 * static_cast<double>(n);
  return a;
}

struct Case {
  const char* label;
  std::vector<double> matrix;
  std::size_t n, count;
};

TEST(EngineSolver, AgreesWithTheReferenceInValuesAndSubspaces) {
  const Case cases[] = {
      {"ANM chain of 60 nodes", anm::hessian(anm::randomWalkChain(60, 23), 11.0), 180, 180},
      {"ANM chain of 190 nodes: reflectors in three blocks", anm::hessian(anm::randomWalkChain(190, 25), 11.0), 570, 570},
      {"diagonal 300", diagonalMatrix(300), 300, 300},
      {"two separate chains", twoChainHessian(), 210, 210},
      {"random 97", eigentest::randomSymmetric(97, 21), 97, 97},
      {"lowest 40 of an ANM chain", anm::hessian(anm::randomWalkChain(60, 24), 11.0), 180, 40},
      {"lowest 300 of an ANM chain", anm::hessian(anm::randomWalkChain(190, 26), 11.0), 570, 300},
      {"order 1", {0.0, 0.0, 0.0, 2.5}, 1, 1},
  };
  for (const Case& c : cases) {
    const std::size_t n = c.n, w = n + 1;
    std::vector<double> reference = c.matrix, d(w), e(w);
    ASSERT_TRUE(DiagonalSymmetric::solve(reference.data(), static_cast<int>(n), d.data(), e.data())) << c.label;
    std::vector<double> a = c.matrix, values(w, 0.0), rows(c.count * n);
    ASSERT_TRUE(symmetric_eigen::engineLowest(a.data(), static_cast<int>(n), static_cast<int>(c.count), values.data(),
                                              rows.data()))
        << c.label;
    const double largest = eigentest::largestMagnitude(d, n);
    for (std::size_t k = 1; k <= c.count; ++k) {
      EXPECT_NEAR(values[k], d[k], 1e-12 * largest) << c.label << " eigenvalue " << k;
      double norm = 0.0;
      for (std::size_t r = 0; r < n; ++r) norm += rows[(k - 1) * n + r] * rows[(k - 1) * n + r];
      EXPECT_NEAR(norm, 1.0, 1e-13) << c.label << " vector " << k;
    }
    EXPECT_LT(largestOverlapDefect(reference, asColumns(rows, n, c.count), d, n, c.count, 1e-6 * largest), 1e-12)
        << c.label;
  }
}

TEST(EngineSolver, RefusesAMatrixHoldingNaN) {
  const std::size_t n = 4, w = n + 1;
  std::vector<double> a = eigentest::randomSymmetric(n, 5), values(w), rows(n * n);
  a[2 * w + 3] = a[3 * w + 2] = std::numeric_limits<double>::quiet_NaN();
  testconsole::capture();
  EXPECT_FALSE(symmetric_eigen::engineLowest(a.data(), static_cast<int>(n), static_cast<int>(n), values.data(),
                                             rows.data()));
  EXPECT_NE(testconsole::captured().find("not a finite number"), std::string::npos);
}

// The setting is read from the environment of the run; ctest runs this
// case once more with the reference chosen.
TEST(EigenSolverSetting, FollowsTheEnvironmentOfTheRun) {
  const char* setting = std::getenv("CORVANE_EIGEN_SOLVER");
  const bool reference = setting != nullptr && std::strcmp(setting, "reference") == 0;
  EXPECT_EQ(symmetric_eigen::chosen(),
            reference ? symmetric_eigen::Solver::Reference : symmetric_eigen::Solver::Engine);
  EXPECT_STREQ(symmetric_eigen::name(symmetric_eigen::chosen()), reference ? "reference" : "engine");
}

}  // namespace
