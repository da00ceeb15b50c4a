// The handover of the deformed positions: a reader keeps the set it pinned
// whole while the writer publishes others, and never waits for the writer.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "network/simulation/position_handover.h"

namespace {

void publishAll(PositionHandover& handover, float value) {
  PositionHandover::Writer set(handover);
  ASSERT_TRUE(set.valid());
  for (int i = 0; i < set.size(); ++i) set[i] = Vector3d(value, value, value);
}

TEST(PositionHandover, PinnedSetStaysWhileNewerOnesArePublishedAndTheWriterSkipsWhenEverySlotIsHeld) {
  PositionHandover handover;
  EXPECT_TRUE(handover.empty());
  handover.assign(4, Vector3d(1.0f, 1.0f, 1.0f));
  std::vector<std::optional<PositionHandover::Reader>> pinned(PositionHandover::kReaders);
  for (int r = 0; r < PositionHandover::kReaders; ++r) {
    pinned[r].emplace(handover);
    publishAll(handover, 2.0f + r);
  }
  for (int r = 0; r < PositionHandover::kReaders; ++r) EXPECT_EQ((*pinned[r])[3].x, 1.0f + r);
  EXPECT_EQ(handover.at(0).x, 1.0f + PositionHandover::kReaders);
  {
    // Every slot but the published one is pinned: nothing to write into.
    PositionHandover::Writer refused(handover);
    EXPECT_FALSE(refused.valid());
  }
  EXPECT_EQ(handover.at(0).x, 1.0f + PositionHandover::kReaders);
  pinned[0].reset();
  handover.set(2, Vector3d(9.0f, 9.0f, 9.0f));
  EXPECT_EQ(handover.at(2).x, 9.0f);
  EXPECT_EQ(handover.at(1).x, 1.0f + PositionHandover::kReaders);
  EXPECT_TRUE(handover.at(-1).isZero());
  EXPECT_TRUE(handover.at(4).isZero());
}

// The reach beside each position goes with every set the writer publishes,
// whether it changes it or not; a set assigned without reaches has none.
TEST(PositionHandover, ReachesTravelWithThePositionsTheyWerePublishedWith) {
  PositionHandover handover;
  handover.assign({Vector3d(), Vector3d(1.0f, 0.0f, 0.0f), Vector3d(2.0f, 0.0f, 0.0f)}, {12.0, 13.0, 14.0});
  handover.set(1, Vector3d(5.0f, 0.0f, 0.0f));
  {
    PositionHandover::Writer set(handover);
    ASSERT_TRUE(set.valid());
    set.reach(2) = 20.0;
  }
  {
    const PositionHandover::Reader set(handover);
    ASSERT_EQ(set.size(), 3);
    EXPECT_EQ(std::vector<double>(set.reach(), set.reach() + 3), (std::vector<double>{12.0, 13.0, 20.0}));
    EXPECT_EQ(set[1].x, 5.0f);
  }
  handover.assign(2, Vector3d(1.0f, 1.0f, 1.0f));
  const PositionHandover::Reader set(handover);
  EXPECT_EQ(std::vector<double>(set.reach(), set.reach() + 2), (std::vector<double>{0.0, 0.0}));
}

TEST(PositionHandover, ReadersOnOtherThreadsNeverSeeAHalfWrittenSet) {
  PositionHandover handover;
  handover.assign(500, Vector3d());
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r)
    readers.emplace_back([&] {
      while (!done.load()) {
        const PositionHandover::Reader set(handover);
        for (const Vector3d& p : set)
          if (p.x != set[0].x) torn.fetch_add(1);
      }
    });
  for (int generation = 1; generation <= 2000; ++generation) {
    PositionHandover::Writer set(handover);
    if (!set.valid()) continue;
    for (int i = 0; i < set.size(); ++i) set[i] = Vector3d(float(generation), 0.0f, 0.0f);
  }
  done = true;
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(handover.at(0).x, 0.0f);
}

}  // namespace
