#include "math/parallel_work.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "math/diagonal_symmetric.h"
#include "tests/support/anm_hessian.h"

namespace {

// Restores the OpenMP thread limit a test changes.
class ThreadLimit : public ::testing::Test {
 protected:
  void TearDown() override { omp_set_num_threads(saved_); }
  const int saved_ = omp_get_max_threads();
};

TEST_F(ThreadLimit, SmallWorkStaysOnOneThreadAndLargeWorkKeepsToTheLimits) {
  omp_set_num_threads(6);
  struct Case {
    std::size_t work, perThread, most;
    int expected;
  };
  const Case cases[] = {
      {0, 100, 64, 1},       {99, 100, 64, 1},   {100, 100, 64, 1},  {250, 100, 64, 2},
      {1000, 100, 64, 6},    {1000, 100, 4, 4},  {1000, 0, 64, 6},   {~std::size_t{0}, 1, 64, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parallel::threadsFor(c.work, c.perThread, c.most), c.expected) << c.work << " / " << c.perThread;
}

// The runtime reads its wait policy before main; the program's start-up
// must have given it a short spin unless the user chose otherwise.
TEST(WaitPolicy, ThreadsSpinBrieflyThenSleepUnlessTheUserChose) {
  if (std::getenv("GOMP_SPINCOUNT") != nullptr && std::strcmp(std::getenv("GOMP_SPINCOUNT"), "10000") != 0)
    GTEST_SKIP() << "the environment chose the spin count";
  if (std::getenv("OMP_WAIT_POLICY") != nullptr) GTEST_SKIP() << "the environment chose the wait policy";
  testing::internal::CaptureStderr();
  omp_display_env(1);
  // The runtime's default would be 300000 spins; passive waiting, none.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("GOMP_SPINCOUNT = '10000'"), std::string::npos);
}

// Thread counts follow the size of the work and the limit, so the solver's
// results must not depend on how many threads it was given.
TEST_F(ThreadLimit, SolveGivesTheSameBitsOnOneThreadAndOnAll) {
  const std::size_t n = 3 * 200, w = n + 1;
  const std::vector<double> hessian = anm::hessian(anm::randomWalkChain(200, 31), 11.0);
  auto solve = [&](int threads, std::vector<double>& d) {
    omp_set_num_threads(threads);
    std::vector<double> a = hessian, e(w);
    d.assign(w, 0.0);
    EXPECT_TRUE(DiagonalSymmetric::solve(a.data(), static_cast<int>(n), d.data(), e.data()));
    return a;
  };
  std::vector<double> dOne, dAll;
  const std::vector<double> one = solve(1, dOne), all = solve(saved_, dAll);
  EXPECT_EQ(std::memcmp(one.data(), all.data(), one.size() * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(dOne.data(), dAll.data(), dOne.size() * sizeof(double)), 0);
}

}  // namespace
