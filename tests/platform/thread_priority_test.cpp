// Thread scheduling: a background thread leaves the real-time policy its
// creator may have, and runs below normal priority.
#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <thread>

#include "platform/system/thread_priority.h"

namespace {

TEST(ThreadPriority, ABackgroundThreadMadeByARealTimeThreadRunsBelowNormal) {
  std::string creator;
  std::string inherited;
  std::string background;
  bool allowed = true;
  std::thread realTime([&] {
    if (sys::requestRealTimeScheduling(10)) {
      allowed = false;
      return;
    }
    creator = sys::currentScheduling();
    std::thread([&] { inherited = sys::currentScheduling(); }).join();
    std::thread([&] {
      sys::runBelowNormalPriority();
      background = sys::currentScheduling();
    }).join();
  });
  realTime.join();
  if (!allowed) GTEST_SKIP() << "real-time scheduling is not allowed here";
  EXPECT_EQ(creator, "SCHED_FIFO priority 10");
  EXPECT_EQ(inherited, "SCHED_FIFO priority 10") << "what a thread takes from its creator";
  EXPECT_EQ(background, "SCHED_OTHER nice 5");
}

TEST(ThreadPriority, TheStackIsLockedWherePermitted) {
  const std::error_code error = sys::lockStack(256 * 1024);
  if (error) {
    EXPECT_TRUE(error == std::errc::operation_not_permitted || error == std::errc::not_enough_memory);
  }
}

}  // namespace
