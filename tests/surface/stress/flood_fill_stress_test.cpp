#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "surface/flood_fill_thread.h"

namespace {

// Threads start and stop the flood fill over and over; every thread is
// joined and none is left behind.
TEST(FloodFillStress, StartedAndStoppedFromSeveralThreads) {
  std::vector<std::thread> users;
  for (int t = 0; t < 4; ++t)
    users.emplace_back([] {
      for (int i = 0; i < 200; ++i) {
        FloodFillThread fill;
        EXPECT_TRUE(fill.start(nullptr));
        EXPECT_FALSE(fill.start(nullptr));
        if (i % 2 == 0) fill.stop();
      }
    });
  for (std::thread& user : users) user.join();
}

}  // namespace
