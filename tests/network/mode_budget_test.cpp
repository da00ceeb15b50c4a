/*
 * Checks how many modes the network may keep, given the free memory and the time a step takes.
 * searchModeCount is tested alone with scripted timings, and the memory decision with a scripted
 * amount of memory and scripted answers to its question. The fixture's tests run both together,
 * where the count found by timing is cut to what memory holds. ScriptedClock and ScriptedMemory
 * install themselves for their lifetime and have to exist before the model call that reads them,
 * so the results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "molecule/sim_state.h"
#include "network/budget/mode_search.h"
#include "network/model/elastic_network_model.h"
#include "platform/system/clock.h"
#include "platform/system/memory.h"
#include "platform/ui/scripted_prompter.h"

namespace {

struct SearchCase {
  const char* what;
  int lo, hi, cap;
  std::vector<double> milliseconds;  // per timing, in order; the last repeats
  std::vector<int> timed;
  int accepted;
};

// Traced from (0, 6): 6 modes are fast, so the search goes up by half the width to 9, then by 1 to
// 10. When 6 is too slow it drops to 3, and after a fast 3 it tries 4. The upper end is held to
// the cap: from a fast 8 with a cap of 10 the next try is 10, not 12.
TEST(ModeSearch, BracketHalvesAfterEveryTiming) {
  const SearchCase cases[] = {
      {"fast from (0, 6)", 0, 6, 12, {1.0}, {6, 9, 10}, 10},
      {"fast, cannot grow past the modes", 0, 6, 6, {1.0}, {6}, 6},
      {"fast, growth capped", 0, 8, 10, {1.0}, {8, 10}, 10},
      {"exactly the limit is too slow", 0, 6, 12, {60.0, 1.0}, {6, 3, 4}, 4},
      {"just under the limit", 0, 6, 12, {59.999}, {6, 9, 10}, 10},
      {"always too slow", 0, 8, 100, {500.0}, {8, 4, 2, 1}, 1},
      {"one wide takes its upper end even when slow", 4, 5, 100, {500.0}, {5}, 5},
      {"empty bracket times nothing", 0, 0, 100, {1.0}, {}, 0},
      {"no modes to time", 0, 5, 0, {1.0}, {}, 0},
  };
  for (const SearchCase& c : cases) {
    std::vector<int> timed;
    const int accepted = network::searchModeCount(c.lo, c.hi, c.cap, [&](int modes) {
      timed.push_back(modes);
      // The size is read after the push, so the first timing takes entry 0, and the minimum
      // repeats the last entry.
      return c.milliseconds[std::min(timed.size(), c.milliseconds.size()) - 1];
    });
    EXPECT_EQ(timed, c.timed) << c.what;
    EXPECT_EQ(accepted, c.accepted) << c.what;
  }
}

// Counter ticks of one millisecond; each timing (two reads) lasts the next
// scripted duration, the last one repeating.
class ScriptedClock final : public sys::Clock {
 public:
  explicit ScriptedClock(std::vector<std::int64_t> durations) : durations_(std::move(durations)) {
    sys::setClock(this);
  }
  ~ScriptedClock() override { sys::setClock(nullptr); }
  std::int64_t counter() override {
    // Only the second read of each pair moves time on. With {60, 1} the reads give 0, 60, 60, 61,
    // 61, 62, so the timings last 60, 1 and 1. A single extra read would shift the pairs, and the
    // list must not be empty, since its last entry is the one repeated.
    if (reads_++ % 2 == 1) now_ += durations_[std::min(timings_++, durations_.size() - 1)];
    return now_;
  }
  std::int64_t frequency() override { return 1000; }
  std::size_t timings() const { return timings_; }

 private:
  std::vector<std::int64_t> durations_;
  std::size_t reads_ = 0;
  std::size_t timings_ = 0;
  std::int64_t now_ = 0;
};

class ScriptedMemory {
 public:
  explicit ScriptedMemory(std::uint64_t bytes) {
    sys::setMemoryQuery([bytes] { return bytes; });
  }
  // Clears the query and does not bring back an earlier one, so an object that replaces the
  // fixture's memory has to live until the test's last budget call.
  ~ScriptedMemory() { sys::setMemoryQuery({}); }
};

// A model of `nodes` nodes as the budget sees it; no structure is needed.
void shapeModel(ElasticNetworkModel& model, int nodes) {
  model.amountOfAtoms = nodes;
  model.threeN = 3 * nodes;
  // The six motions of the network as a rigid body are left out: ten nodes give 30 - 6 = 24 modes.
  model.modeCount = 3 * nodes - 6;
}

struct MemoryCase {
  const char* what;
  int processBits;
  std::uint64_t available;  // bytes
  bool ppMatrix, eigenCalculated, standardData;
  LoadResult result;
  int maxModesByRam;
};

// Ten nodes: n = 30, and Y with three vectors needs 993 doubles.
TEST(ModeBudgetMemory, DecisionFollowsTheBudgetAndTheDataAtHand) {
  // The counts come from doubles of 8 bytes. In the sorted text case 8000000 bytes are 1000000
  // doubles; less 90 for three vectors, and at 30 for each mode, that is 33330. With 7000 bytes
  // the 875 doubles are below the 993 that Y needs, so the form is modal with (875 - 90) / 30 = 26
  // modes.
  const MemoryCase cases[] = {
      {"64-bit, response matrix file", 64, 8000000, true, false, false, LoadResultResponseMatrix, 33297},
      {"64-bit, own analysis", 64, 8000000, false, true, false, LoadResultResponseMatrix, 33297},
      {"64-bit, sorted text", 64, 8000000, false, false, true, LoadResultModal, 33330},
      {"32-bit, 2 GB: the cap", 32, std::uint64_t{2} << 30, true, false, false, LoadResultResponseMatrix, 3131710},
      {"32-bit, 512 MB: all of it", 32, std::uint64_t{512} << 20, true, false, false, LoadResultResponseMatrix,
       2236926},
      {"Y does not fit", 64, 7000, true, true, false, LoadResultModal, 26},
      {"Y fits, no room for modes beside it", 64, 8000, true, false, false, LoadResultResponseMatrix, 0},
      {"not even the vectors fit", 64, 400, false, false, true, LoadResultModal, 0},
      {"more modes than an int holds", 64, std::uint64_t{1} << 50, true, false, false, LoadResultResponseMatrix,
       INT_MAX},
  };
  for (const MemoryCase& c : cases) {
    ScriptedMemory memory(c.available);
    ElasticNetworkModel model;
    shapeModel(model, 10);
    model.ppMatrixAvailable = c.ppMatrix;
    model.eigenCalculated = c.eigenCalculated;
    model.readingStandardData = c.standardData;
    ui::ScriptedPrompter prompter;
    EXPECT_EQ(model.findMaxPossibleModesOnMemory(c.processBits), c.result) << c.what;
    EXPECT_EQ(model.maxModesByRam, c.maxModesByRam) << c.what;
    // Each case has some data at hand, so no question may appear.
    EXPECT_TRUE(prompter.messages().empty()) << c.what;
  }
}

TEST(ModeBudgetMemory, WithoutResponseMatrixTheUserIsAskedWhetherToWait) {
  struct Case {
    ui::Result answer;
    LoadResult result;
    int maxModesByRam;
  } cases[] = {
      {ui::Result::Yes, LoadResultResponseMatrix, 33297},
      {ui::Result::No, LoadResultModal, 33330},
      {ui::Result::Cancel, LoadResultCancelled, 77},
      {ui::Result::None, LoadResultCancelled, 77},
  };
  for (const Case& c : cases) {
    ScriptedMemory memory(8000000);
    ElasticNetworkModel model;
    shapeModel(model, 10);
    // A marker value: Cancel and None must leave the earlier count in place, while Yes and No each
    // write a new one.
    model.maxModesByRam = 77;
    ui::ScriptedPrompter prompter;
    prompter.answerMessages({c.answer});
    EXPECT_EQ(model.findMaxPossibleModesOnMemory(64), c.result);
    EXPECT_EQ(model.maxModesByRam, c.maxModesByRam);
    ASSERT_EQ(prompter.messages().size(), 1u);
    const ui::MessageBox box = prompter.messages()[0];
    EXPECT_EQ(box.caption, "Data Required");
    EXPECT_EQ(box.text, "Preprocessed matrix is not available, \nDo you want to wait for the calculation?");
    EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(box.icon, ui::Icon::Information);
  }
}

// Six nodes (12 modes) and room for the mode vectors of six modes only
// (162 doubles: 3n + 6n), so responses are modal.
class StandardFileBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shapeModel(model, 6);
    model.readingStandardData = true;
  }
  ElasticNetworkModel model;
  ScriptedMemory memory{162 * 8};
  ui::ScriptedPrompter prompter;
  ui::RecordingProgress bar;
};

TEST_F(StandardFileBudgetTest, FastMachineSearchesPastTheMemoryButKeepsWhatFits) {
  ScriptedClock clock({1});
  EXPECT_EQ(model.findMaxPossibleModes_RAM_VS_TIME_StandardFile(bar), 0);
  EXPECT_EQ(clock.timings(), 3u);  // 6, 9 and 10 modes
  EXPECT_EQ(model.loadResult, LoadResultModal);
  EXPECT_EQ(model.maxModesByRam, 6);
  // The timing alone would accept 10 modes, but memory holds 6, so the smaller number is kept.
  EXPECT_EQ(model.totalMaxModes, 6);
  EXPECT_EQ(model.amountSelected, 6);
  EXPECT_EQ(model.modeSelectState, SimModeMaximum);
  EXPECT_TRUE(model.networkLoaded);
  ASSERT_NE(model.modeVectors.get(), nullptr);
  ASSERT_NE(model.modeCoefficients.get(), nullptr);
  ASSERT_NE(model.eigenvalues.get(), nullptr);
  for (int i = 0; i < 6 * 18; ++i) ASSERT_EQ(model.modeVectors[i], 0.0);
  for (int i = 0; i < 19; ++i) ASSERT_EQ(model.eigenvalues[i], 0.0);
  for (int k = 0; k < 12; ++k) ASSERT_EQ(model.inverseEigenvalues[k] + model.modeCompliance[k], 0.0);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(bar.steps(), 0);
}

// Both ways of asking give the modes kept, after the budget has run as it
// does on its own: six modes fit beside nothing else.
TEST_F(StandardFileBudgetTest, BudgetReturnsTheModesKept) {
  struct Case {
    const char* what;
    // A pointer to the member function lets both entry points run through the same checks.
    int (ElasticNetworkModel::*budget)(ui::Progress&);
    bool ownAnalysis;  // the modes still in memory stand in for the files
  };
  for (const Case& c : {Case{"standard file", &ElasticNetworkModel::getMaxPossibleModesStandardFile, false},
                        Case{"processed files", &ElasticNetworkModel::getMaxPossibleModes, true}}) {
    ElasticNetworkModel fresh;
    shapeModel(fresh, 6);
    fresh.readingStandardData = !c.ownAnalysis;
    if (c.ownAnalysis) {
      fresh.eigenCalculated = true;
      fresh.transposedEigenvectors = std::make_unique<double[]>(12 * 18);
      fresh.modeCompliance = std::make_unique<double[]>(12);
    }
    ScriptedClock clock({1});
    EXPECT_EQ((fresh.*c.budget)(bar), 6) << c.what;
    EXPECT_EQ(fresh.totalMaxModes, 6) << c.what;
    EXPECT_TRUE(fresh.networkLoaded) << c.what;
    EXPECT_EQ(fresh.modeSelectState, SimModeMaximum) << c.what;
  }
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(StandardFileBudgetTest, StepOfExactlyTheLimitCountsAsTooSlow) {
  ScriptedClock clock({60, 1});
  model.findMaxPossibleModes_RAM_VS_TIME_StandardFile(bar);
  EXPECT_EQ(clock.timings(), 3u);  // 6 too slow, then 3 and 4
  EXPECT_EQ(model.totalMaxModes, 4);
  EXPECT_TRUE(model.networkLoaded);
}

TEST_F(StandardFileBudgetTest, NoRoomForAnyModeEndsAtOnceWithNone) {
  // 54 doubles are just the three vectors of 18, so nothing is left for a mode and no timing is
  // started.
  ScriptedMemory none(54 * 8);
  ScriptedClock clock({1});
  model.findMaxPossibleModes_RAM_VS_TIME_StandardFile(bar);
  EXPECT_EQ(clock.timings(), 0u);
  EXPECT_EQ(model.maxModesByRam, 0);
  EXPECT_EQ(model.totalMaxModes, 0);
  EXPECT_FALSE(model.networkLoaded);
  EXPECT_EQ(model.modeVectors.get(), nullptr);
  EXPECT_EQ(model.modeSelectState, SimModeMaximum);
}

TEST_F(StandardFileBudgetTest, CancelledQuestionLeavesTheNetworkUnloaded) {
  // Memory is ample and no data is at hand, so it is the question that ends the run, before any
  // timing.
  ScriptedMemory plenty(8000000);
  model.readingStandardData = false;
  prompter.answerMessages({ui::Result::Cancel});
  ScriptedClock clock({1});
  model.findMaxPossibleModes_RAM_VS_TIME_StandardFile(bar);
  EXPECT_EQ(model.loadResult, LoadResultCancelled);
  EXPECT_EQ(clock.timings(), 0u);
  EXPECT_FALSE(model.networkLoaded);
  EXPECT_EQ(model.modeSelectState, SimModeMaximum);
}

TEST_F(StandardFileBudgetTest, RepeatedAcceptanceReplacesTheModeArrays) {
  ScriptedClock clock({1});
  model.maxModesByRam = 12;
  EXPECT_EQ(model.calcModesAllowed(0, 12, bar, false), 12);
  EXPECT_EQ(model.totalMaxModes, 12);
  const double* compliance = model.modeCompliance.get();
  model.maxModesByRam = 5;
  // Tries 5, 7 and 8, adding 2 and then 1. The search returns 8, but memory holds 5, so 5 are
  // kept.
  EXPECT_EQ(model.calcModesAllowed(0, 5, bar, false), 8);
  EXPECT_EQ(model.totalMaxModes, 5);
  // The compliances have a slot for each of the 12 possible modes, whatever number is kept, so
  // this array is not replaced.
  EXPECT_EQ(model.modeCompliance.get(), compliance);
}

}  // namespace
