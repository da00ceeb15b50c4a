// LAPACK and the reference solver may give any eigenvector either sign.
// Nothing the analysis makes from the modes may depend on it: the
// calibration, the response matrix, the processed files (but for the sign
// of the flipped mode rows themselves) and the mode budget.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "network_fixture.h"
#include "platform/system/memory.h"
#include "platform/ui/scripted_prompter.h"

namespace {

struct Written {
  std::string hdv, ppy;
};

Written analyseAndWrite(ElasticNetworkModel& model, bool flipOddModes) {
  EXPECT_TRUE(model.constructHessianMatrix(ui::progress()));
  EXPECT_TRUE(model.calculateEigen(ui::progress()));
  const std::size_t n = model.threeN, modes = model.modeCount;
  if (flipOddModes)
    for (std::size_t k = 1; k < modes; k += 2)
      for (std::size_t r = 0; r < n; ++r) {
        model.transposedEigenvectors[k * n + r] = -model.transposedEigenvectors[k * n + r];
        model.eigenvectorMatrix[r * modes + k] = -model.eigenvectorMatrix[r * modes + k];
      }
  model.calculateForceScaler(1.0f, false);
  std::ostringstream hdv, ppy;
  EXPECT_TRUE(model.writeEigenDataToStream(hdv, ppy));
  return {hdv.str(), ppy.str()};
}

TEST(ModeSigns, NothingDownstreamDependsOnThem) {
  ui::ScriptedPrompter prompter;
  auto model = testnet::makeNetwork("1UBI.pdb", 11.0f);
  auto flipped = testnet::makeNetwork("1UBI.pdb", 11.0f);
  const Written one = analyseAndWrite(*model, false);
  const Written other = analyseAndWrite(*flipped, true);
  const std::size_t n = model->threeN, modes = model->modeCount;

  EXPECT_EQ(model->springConstant, flipped->springConstant);
  EXPECT_EQ(model->hapticScale, flipped->hapticScale);
  EXPECT_EQ(std::memcmp(model->modeCompliance.get(), flipped->modeCompliance.get(), modes * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(model->responseMatrix.get(), flipped->responseMatrix.get(), n * n * sizeof(double)), 0);
  EXPECT_EQ(one.ppy, other.ppy);

  // The .hdv ends with the mode rows; everything before them is the same,
  // and each row is the same or, for the flipped modes, its exact negative.
  ASSERT_EQ(one.hdv.size(), other.hdv.size());
  const std::size_t rows = one.hdv.size() - modes * n * sizeof(double);
  EXPECT_EQ(one.hdv.compare(0, rows, other.hdv, 0, rows), 0);
  for (std::size_t k = 0; k < modes; ++k)
    for (std::size_t r = 0; r < n; ++r) {
      double a, b;
      std::memcpy(&a, one.hdv.data() + rows + (k * n + r) * sizeof(double), sizeof a);
      std::memcpy(&b, other.hdv.data() + rows + (k * n + r) * sizeof(double), sizeof b);
      ASSERT_EQ(a, k % 2 == 1 ? -b : b) << "mode " << k << " row " << r;
    }

  // The budget follows the machine's free memory, which other programs
  // change between two readings: both models are given the same.
  sys::setMemoryQuery([] { return std::uint64_t{8} << 30; });
  EXPECT_EQ(model->findMaxPossibleModesOnMemory(), flipped->findMaxPossibleModesOnMemory());
  EXPECT_EQ(model->maxModesByRam, flipped->maxModesByRam);
  sys::setMemoryQuery({});
}

}  // namespace
