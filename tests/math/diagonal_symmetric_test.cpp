/*
 * Tests the symmetric eigensolver stage by stage: tred2 reduces a matrix to tridiagonal form, tqli
 * turns that into eigenvalues and eigenvectors, eigsrt sorts them in ascending order, and solve
 * covers the whole path. Results are held against hand-worked cases, the plain reference routines
 * and the defining matrix identities. Arrays are 1-based, so a problem of size n uses rows of n +
 * 1 elements, with row 0 and column 0 as padding. The last tests cover input on which the
 * iteration must give up and report it.
 */
#include "math/diagonal_symmetric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tests/support/anm_hessian.h"
#include "tests/support/console_capture.h"
#include "tests/support/plain_diagonal_symmetric.h"
#include "eigen_test_support.h"

namespace {

using eigentest::largestMagnitude;
using eigentest::randomSymmetric;
using eigentest::subspaceDistance;

// Compares representations rather than values: 0.0 and -0.0 differ, while a NaN matches an
// identical NaN. The failure tests depend on the latter, since == is false for NaN.
bool sameBits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

std::vector<double> identity(std::size_t n) {
  std::vector<double> v((n + 1) * (n + 1), 0.0);
  for (std::size_t i = 1; i <= n; ++i) v[i * (n + 1) + i] = 1.0;
  return v;
}

TEST(Pythag, HypotenuseWithoutOverflow) {
  struct Case {
    double a, b, expected;
  };
  const Case cases[] = {{3, 4, 5}, {-3, 4, 5}, {4, -3, 5}, {0, 0, 0}, {0, -2, 2},
                        {1e300, 1e300, 1e300 * std::sqrt(2.0)}, {3e-310, 4e-310, 5e-310}};
  // The tolerance is relative, so it is zero for an expected 0 and underflows to zero for 5e-310;
  // those results must be exact. Squaring 1e300 directly would overflow, and squaring 3e-310 would
  // give 0.
  for (const Case& c : cases)
    EXPECT_NEAR(DiagonalSymmetric::pythag(c.a, c.b), c.expected, 1e-15 * c.expected) << c.a << ", " << c.b;
}

TEST(DiagonalSymmetric, OneByOne) {
  // Element 3 is row 1, column 1 of the padded 2 x 2 array. d and e start at -1 so that an output
  // left unwritten shows up.
  std::vector<double> a = {0, 0, 0, 7.5}, d(2, -1.0), e(2, -1.0);
  DiagonalSymmetric::tred2(a.data(), 1, d.data(), e.data());
  EXPECT_EQ(d[1], 7.5);
  EXPECT_EQ(e[1], 0.0);
  EXPECT_EQ(a[3], 1.0);
  EXPECT_TRUE(DiagonalSymmetric::tqli(d.data(), e.data(), 1, a.data()));
  DiagonalSymmetric::eigsrt(d.data(), a.data(), 1);
  EXPECT_EQ(d[1], 7.5);
  EXPECT_EQ(a[3], 1.0);
}

TEST(DiagonalSymmetric, DiagonalInputSortsTheUnitVectors) {
  const double diagonal[] = {3.0, -1.0, 2.0, 0.0};
  const std::size_t n = 4, w = n + 1;
  std::vector<double> a((w) * (w), 0.0), d(w), e(w);
  for (std::size_t i = 1; i <= n; ++i) a[i * w + i] = diagonal[i - 1];
  ASSERT_TRUE(DiagonalSymmetric::solve(a.data(), static_cast<int>(n), d.data(), e.data()));
  const double values[] = {-1.0, 0.0, 2.0, 3.0};
  // The smallest value, -1, stands second on the input diagonal, so the first output column must
  // be unit vector 2. The sign is checked too.
  const std::size_t source[] = {2, 4, 3, 1};  // the unit vector each column must be
  for (std::size_t k = 1; k <= n; ++k) {
    EXPECT_EQ(d[k], values[k - 1]);
    for (std::size_t r = 1; r <= n; ++r) EXPECT_EQ(a[r * w + k], r == source[k - 1] ? 1.0 : 0.0) << r << "," << k;
  }
}

TEST(DiagonalSymmetric, SortTakesTheLaterOfEqualValues) {
  std::vector<double> d = {0, 2, 1, 1}, v = identity(3);
  // On a tie the first pass picks index 3 and swaps it with index 1, which already gives 1, 1, 2.
  // Taking the earlier of the equal values would end with the columns in the order old 2, old 3,
  // old 1.
  DiagonalSymmetric::eigsrt(d.data(), v.data(), 3);
  EXPECT_EQ(d, (std::vector<double>{0, 1, 1, 2}));
  // Columns (old 3, old 2, old 1).
  std::vector<double> expected(16, 0.0);
  expected[1 * 4 + 3] = expected[2 * 4 + 2] = expected[3 * 4 + 1] = 1.0;
  EXPECT_EQ(v, expected);
}

// The fast QL iteration and sort keep every element's operations in order:
// from the same tridiagonal form they must give the plain results bit for
// bit, at sizes around and across the row strips of the batched rotations.
TEST(DiagonalSymmetric, QlAndSortMatchThePlainFormulationBitForBit) {
  struct Case {
    const char* name;
    std::vector<double> matrix;
    std::size_t n;
  };
  const std::vector<Case> cases = {
      {"random 2", randomSymmetric(2, 1), 2},        {"random 15", randomSymmetric(15, 2), 15},
      {"random 16", randomSymmetric(16, 3), 16},     {"random 67", randomSymmetric(67, 4), 67},
      {"random 301", randomSymmetric(301, 5), 301},  {"ANM 60 nodes", anm::hessian(anm::randomWalkChain(60, 11), 11.0), 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t w = c.n + 1;
    std::vector<double> z = c.matrix, d(w), e(w);
    // Both sides start from the plain reduction, because the fast one rounds differently and would
    // hide whether QL itself matches.
    plain::tred2(z.data(), static_cast<int>(c.n), d.data(), e.data());
    std::vector<double> zFast = z, dFast = d, eFast = e;
    plain::tqli(d.data(), e.data(), static_cast<int>(c.n), z.data());
    ASSERT_TRUE(DiagonalSymmetric::tqli(dFast.data(), eFast.data(), static_cast<int>(c.n), zFast.data()));
    // Compared before sorting as well, so a mismatch can be placed in the iteration or in the
    // sort.
    EXPECT_TRUE(sameBits(d, dFast));
    EXPECT_TRUE(sameBits(z, zFast));
    plain::eigsrt(d.data(), z.data(), static_cast<int>(c.n));
    DiagonalSymmetric::eigsrt(dFast.data(), zFast.data(), static_cast<int>(c.n));
    EXPECT_TRUE(sameBits(d, dFast));
    EXPECT_TRUE(sameBits(z, zFast));
  }
}

// The blocked Householder steps round differently: the fast tred2 must still
// be an orthogonal similarity to a tridiagonal matrix, and the whole solve
// must agree with the plain one in eigenvalues and eigenvector subspaces.
class BlockedAgainstPlain : public ::testing::TestWithParam<int> {
 protected:
  // Also sets n to the size of the chosen matrix; the 60-node chain has three coordinates per
  // node, hence 180.
  static std::vector<double> matrix(int which, std::size_t& n) {
    switch (which) {
      case 0: n = 97; return randomSymmetric(n, 21);
      case 1: n = 400; return randomSymmetric(n, 22);
      default: n = 180; return anm::hessian(anm::randomWalkChain(60, 23), 11.0);
    }
  }
};

TEST_P(BlockedAgainstPlain, ReductionIsAnOrthogonalSimilarity) {
  std::size_t n = 0;
  const std::vector<double> input = matrix(GetParam(), n);
  const std::size_t w = n + 1;
  std::vector<double> q = input, d(w), e(w);
  DiagonalSymmetric::tred2(q.data(), static_cast<int>(n), d.data(), e.data());
  EXPECT_EQ(e[1], 0.0);
  // The largest absolute element, used only to scale the similarity bound.
  double norm = 0.0;
  for (double x : input) norm = std::max(norm, std::fabs(x));
  // Q^T Q = I and Q^T A Q = the tridiagonal (d, e), element by element.
  double orthogonality = 0.0, similarity = 0.0;
  // Holding the product A Q keeps the check at cubic cost instead of summing over two indices for
  // every element.
  std::vector<double> aq(w * w, 0.0);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t k = 1; k <= n; ++k)
      for (std::size_t j = 1; j <= n; ++j) aq[i * w + j] += input[i * w + k] * q[k * w + j];
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= n; ++j) {
      double qq = 0.0, qaq = 0.0;
      for (std::size_t k = 1; k <= n; ++k) {
        qq += q[k * w + i] * q[k * w + j];
        qaq += q[k * w + i] * aq[k * w + j];
      }
      // e[i] couples rows i - 1 and i, so elements (3, 2) and (2, 3) are both compared with e[3].
      // Anything further from the diagonal must vanish.
      const double t = i == j ? d[i] : (i == j + 1 ? e[i] : (j == i + 1 ? e[j] : 0.0));
      orthogonality = std::max(orthogonality, std::fabs(qq - (i == j ? 1.0 : 0.0)));
      similarity = std::max(similarity, std::fabs(qaq - t));
    }
  EXPECT_LT(orthogonality, 1e-13);
  EXPECT_LT(similarity, 1e-13 * norm * static_cast<double>(n));
}

// Eigenvectors are compared as subspaces because their signs are arbitrary and those of equal
// eigenvalues may mix freely. An elastic network Hessian has such a group: its rigid-body motions
// all have eigenvalue zero.
TEST_P(BlockedAgainstPlain, SolveAgreesWithThePlainSolve) {
  std::size_t n = 0;
  std::vector<double> fast = matrix(GetParam(), n);
  const std::size_t w = n + 1;
  std::vector<double> slow = fast, d(w), e(w), dFast(w), eFast(w);
  plain::tred2(slow.data(), static_cast<int>(n), d.data(), e.data());
  plain::tqli(d.data(), e.data(), static_cast<int>(n), slow.data());
  plain::eigsrt(d.data(), slow.data(), static_cast<int>(n));
  ASSERT_TRUE(DiagonalSymmetric::solve(fast.data(), static_cast<int>(n), dFast.data(), eFast.data()));
  // Scales the limits below, so matrices of different magnitude are held to the same relative
  // accuracy.
  const double largest = largestMagnitude(d, n);
  for (std::size_t k = 1; k <= n; ++k) EXPECT_NEAR(dFast[k], d[k], 1e-12 * largest) << k;
  EXPECT_LT(subspaceDistance(slow, fast, d, n, 1e-6 * largest), 1e-10);
}

std::string matrixName(const ::testing::TestParamInfo<int>& info) {
  // Indexed by the test parameter, so the order must follow the switch in matrix().
  static const char* const names[] = {"Random97", "Random400", "AnmHessian60Nodes"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Matrices, BlockedAgainstPlain, ::testing::Values(0, 1, 2), matrixName);

class FailedSolve : public ::testing::Test {
 protected:
  // Warnings are recognised by their colour sequence, so colour is forced on even when the output
  // is not a terminal.
  void SetUp() override { console::setColourEnabled(true); }
  void TearDown() override { console::resetColourDetection(); }
  static std::string warning() { return std::string(console::ansiSequence(console::Warning)); }
};

TEST_F(FailedSolve, QlRefusesAndLeavesTheArraysAlone) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::size_t array, index;  // array 0 = d, 1 = e, 2 = z
    double value;
  };
  // With n = 4 the rows are 5 wide, so 2 * 5 + 4 is row 2, column 4 of z.
  const Case cases[] = {{"NaN in d", 0, 3, nan}, {"infinity in e", 1, 2, -inf}, {"NaN in z", 2, 2 * 5 + 4, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> z = randomSymmetric(4, 8), d(5), e(5);
    plain::tred2(z.data(), 4, d.data(), e.data());
    std::vector<double>* arrays[] = {&d, &e, &z};
    (*arrays[c.array])[c.index] = c.value;
    // Taken after the bad value is planted, so the comparison shows that the refused call changed
    // nothing.
    const std::vector<double> d0 = d, e0 = e, z0 = z;
    testconsole::capture();
    const bool converged = DiagonalSymmetric::tqli(d.data(), e.data(), 4, z.data());
    EXPECT_NE(testconsole::captured().find(warning()), std::string::npos);
    EXPECT_FALSE(converged);
    EXPECT_TRUE(sameBits(d, d0) && sameBits(e, e0) && sameBits(z, z0));
  }
}

TEST_F(FailedSolve, SolveReportsAMatrixHoldingNaN) {
  std::vector<double> a = randomSymmetric(30, 9), d(31), e(31);
  // Both mirrored elements are set, which keeps the input symmetric in layout.
  a[5 * 31 + 7] = a[7 * 31 + 5] = std::numeric_limits<double>::quiet_NaN();
  testconsole::capture();
  const bool converged = DiagonalSymmetric::solve(a.data(), 30, d.data(), e.data());
  EXPECT_NE(testconsole::captured().find(warning()), std::string::npos);
  EXPECT_FALSE(converged);
}

// Finite input whose rotations overflow: every sweep only flips the sign of
// the off-diagonal element, so the iteration never converges although no
// value ever becomes NaN. It must stop, report it, and write the
// slow-eigenvalue line once however long it iterated.
TEST_F(FailedSolve, QlStopsAtItsIterationLimit) {
  // The off-diagonal 1.5e308 is finite, but doubling it exceeds the largest double, about 1.8e308.
  std::vector<double> d = {0, 0, 0}, e = {0, 0, 1.5e308}, z = identity(2);
  testconsole::capture();
  const bool converged = DiagonalSymmetric::tqli(d.data(), e.data(), 2, z.data());
  const std::string out = testconsole::captured();
  EXPECT_FALSE(converged);
  const std::string line = "Too many iterations in tqli";
  const std::size_t first = out.find(line);
  ASSERT_NE(first, std::string::npos);
  // Searching from just past the first match finds a second copy of the line if there is one.
  EXPECT_EQ(out.find(line, first + 1), std::string::npos);
  EXPECT_NE(out.find(warning()), std::string::npos);
}

}  // namespace
