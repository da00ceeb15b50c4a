/*
 * Checks the response matrix Y = V C V^T, where C is the diagonal of mode compliances. A plain
 * triple loop serves as the yardstick for buildResponseMatrix on random input and for the matrix
 * that calculateForceScaler leaves in a model. The model's matrix is also tested by its algebra
 * against the Hessian, and the memory check is probed at its exact threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "network/response/response_product.h"
#include "network_fixture.h"
#include "platform/system/memory.h"
#include "platform/ui/scripted_prompter.h"

namespace {

// The plain formulation: T[j][k] = c[k] V[j][k], then Y = T V^T with every
// element cleared and summed over k = 0, 1, ... in order.
std::vector<double> plainResponse(const double* transposed, const double* compliance, std::size_t modes,
                                  std::size_t n) {
  // y starts at -1 and is cleared element by element in the loop, so no starting value reaches the
  // sum.
  std::vector<double> t(n * modes), y(n * n, -1.0);
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t k = 0; k < modes; ++k) t[j * modes + k] = compliance[k] * transposed[k * n + j];
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t c = 0; c < n; ++c) {
      y[j * n + c] = 0.0;
      for (std::size_t k = 0; k < modes; ++k) y[j * n + c] += t[j * modes + k] * transposed[k * n + c];
    }
  return y;
}

// Largest difference from the plain loop over the largest element.
double relativeDifference(const double* y, const std::vector<double>& plain) {
  // Dividing by the largest element keeps tiny elements from dominating. When the plain matrix is
  // all zero the absolute difference is returned instead, which happens for the 1 x 1 shape below,
  // whose one compliance is set to zero.
  double largest = 0.0, worst = 0.0;
  for (std::size_t e = 0; e < plain.size(); ++e) {
    largest = std::max(largest, std::fabs(plain[e]));
    worst = std::max(worst, std::fabs(y[e] - plain[e]));
  }
  return largest > 0.0 ? worst / largest : worst;
}

// Exact equality is meant: each element below the diagonal must be a bitwise-equal mirror of the
// one above, not a second sum with its own rounding.
bool symmetric(const double* y, std::size_t n) {
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t c = 0; c < r; ++c)
      if (y[r * n + c] != y[c * n + r]) return false;
  return true;
}

TEST(ResponseProduct, ThePlainLoopsValuesForAnyShapeAndSignOfCompliance) {
  // The fixed seed repeats the same matrices on every run.
  std::mt19937_64 engine(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  // Shapes around the 256-mode blocks of the rank-k updates and the mirror's
  // 64-wide tiles; compliances of both signs, and zero.
  const std::size_t shapes[][2] = {{1, 1}, {3, 9}, {7, 13}, {129, 123}, {300, 257}, {600, 130}};
  // 300 modes make one full block of 256 and a rest of 44, 600 make two and a rest of 88; n = 257
  // leaves one column past four 64-wide tiles.
  for (const auto& shape : shapes) {
    const std::size_t modes = shape[0], n = shape[1];
    // y is filled with 5.0 so that a build that added to old contents, or left elements unwritten,
    // would show up.
    std::vector<double> w(modes * n), c(modes), y(n * n, 5.0);
    for (double& x : w) x = value(engine);
    for (double& x : c) x = 10.0 * value(engine);
    c[modes / 2] = 0.0;
    network::buildResponseMatrix(w.data(), c.data(), modes, n, y.data());
    const std::vector<double> plain = plainResponse(w.data(), c.data(), modes, n);
    EXPECT_LT(relativeDifference(y.data(), plain), 1e-12) << modes << " x " << n;
    EXPECT_TRUE(symmetric(y.data(), n)) << modes << " x " << n;
  }
}

// Y is the pseudo-inverse of K H on the modes that carry compliance:
// Y (K H) Y = Y, also when zero modes are left out.
TEST(ResponseMatrix, IsTheInverseOfTheCalibratedHessianOnItsModes) {
  struct Case {
    const char* label;
    std::vector<testdata::PdbNode> nodes;
    float rc;
  };
  std::vector<testdata::PdbNode> nmr = testdata::readPdbNodes(testnet::dataFile("2K39_truncated.pdb"));
  std::vector<testdata::PdbNode> ubiquitin = testdata::readPdbNodes(testnet::dataFile("1UBI.pdb"));
  // Keeps the first 30 nodes, so n is 90 and the cubic loops below stay short.
  ubiquitin.resize(30);
  for (const Case& c : {Case{"10-node NMR model", nmr, 11.0f}, Case{"30 ubiquitin nodes at 7 A", ubiquitin, 7.0f}}) {
    ui::ScriptedPrompter prompter;
    auto model = testnet::makeNetwork(c.nodes, c.rc);
    ASSERT_TRUE(model->constructHessianMatrix(ui::progress())) << c.label;
    // 1-based, as the model's copy; the model releases it in the solve.
    const std::vector<double> hessian(model->hessianCopy.get(), model->hessianCopy.get() + model->hessianCopySize);
    ASSERT_TRUE(model->calculateEigen(ui::progress())) << c.label;
    // Must follow the solve: it sets the spring constant and the compliances and builds the
    // response matrix read below.
    model->calculateForceScaler(1.0f, false);
    ASSERT_NE(model->responseMatrix.get(), nullptr);
    const std::size_t n = model->threeN;
    const double K = model->springConstant;
    const double* y = model->responseMatrix.get();

    const std::vector<double> plain =
        plainResponse(model->transposedEigenvectors.get(), model->modeCompliance.get(), model->modeCount, n);
    EXPECT_LT(relativeDifference(y, plain), 1e-12) << c.label;
    std::vector<double> hy(n * n, 0.0), yhy(n * n, 0.0);
    // Forms K H Y first, then Y times that. The Hessian index skips the padding: with n = 90 the
    // stride is 91 and element (0, 0) is at index 92.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t k = 0; k < n; ++k)
        for (std::size_t j = 0; j < n; ++j) hy[i * n + j] += K * hessian[(i + 1) * (n + 1) + k + 1] * y[k * n + j];
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t k = 0; k < n; ++k) {
        largest = std::max(largest, std::fabs(y[i * n + k]));
        for (std::size_t j = 0; j < n; ++j) yhy[i * n + j] += y[i * n + k] * hy[k * n + j];
      }
    for (std::size_t e = 0; e < n * n; ++e) ASSERT_NEAR(yhy[e], y[e], 1e-9 * largest) << c.label << " element " << e;
    // Makes sure the 7 angstrom case really has modes left out; otherwise the identity would be
    // tested on a fully connected network alone.
    if (c.rc == 7.0f) {
      EXPECT_GT(model->extraZeroModes, 0) << c.label;
    }
  }
}

TEST(ResponseMatrix, MemoryCheckCountsYItsTemporaryAndThreeVectors) {
  auto model = testnet::makeNetwork(testnet::nodesAt({{0, 0, 0}, {3.8, 0, 0}, {0, 3.8, 0}}), 11.0f);
  // Y and its temporary take n * n each, the vectors 3 * n, and 3 more are added: 81 + 81 + 27 + 3
  // = 192 doubles, or 1536 bytes. The check passes at 1544 bytes and refuses at 1543, so one
  // double beyond the need must be free.
  const std::uint64_t n = 9, need = (2 * n + 3) * n + 3;  // doubles
  for (const auto& [available, fits] : {std::pair{need * 8 + 8, true}, std::pair{need * 8 + 7, false},
                                         std::pair{std::uint64_t{0}, false}}) {
    // The init-capture copies the value, as a structured binding cannot be captured by name in
    // C++17.
    sys::setMemoryQuery([available = available] { return available; });
    EXPECT_EQ(model->checkAvailableMemForY(), fits) << available;
  }
  // Removes the scripted query so that it does not outlast this test.
  sys::setMemoryQuery({});
}

}  // namespace
