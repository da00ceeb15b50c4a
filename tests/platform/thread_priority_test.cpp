// Thread scheduling: a background thread leaves the real-time policy its
// creator may have, and runs below normal priority.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "platform/system/thread_priority.h"
#include "platform/system/thread_safety.h"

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

void runOnFirstCpu() {
  cpu_set_t first;
  CPU_ZERO(&first);
  CPU_SET(0, &first);
  pthread_setaffinity_np(pthread_self(), sizeof first, &first);
}

// On one processor: a thread of normal priority holds the lock, a real-time
// thread of lower priority keeps the processor busy, a real-time thread of
// higher priority asks for the lock. The holder, lent the waiter's
// priority, releases it before the busy thread has finished; without the
// loan the busy thread would keep the holder off the processor to the end.
TEST(ThreadPriority, AWaitingRealTimeThreadLendsItsPriorityToTheHolderOfAMutex) {
  Mutex mutex;
  std::atomic<bool> held{false};
  std::atomic<bool> waiting{false};
  std::atomic<bool> busyDone{false};
  std::atomic<bool> allowed{true};
  bool busyDoneWhenTaken = true;
  std::thread holder([&] {
    runOnFirstCpu();
    MutexLock hold(mutex);
    held = true;
    while (!waiting) {
    }
  });
  while (!held) std::this_thread::yield();
  // Each thread takes its priority before it moves onto the shared CPU: a
  // thread of normal priority moved there first would wait behind the busy
  // real-time thread for all of its run.
  std::thread busy([&] {
    if (sys::requestRealTimeScheduling(5)) {
      allowed = false;
      return;
    }
    runOnFirstCpu();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
    }
    busyDone = true;
  });
  std::thread waiter([&] {
    if (sys::requestRealTimeScheduling(10)) {
      allowed = false;
      waiting = true;
      return;
    }
    runOnFirstCpu();
    waiting = true;
    MutexLock hold(mutex);
    busyDoneWhenTaken = busyDone;
  });
  waiter.join();
  busy.join();
  holder.join();
  if (!allowed) GTEST_SKIP() << "real-time scheduling is not allowed here";
  EXPECT_FALSE(busyDoneWhenTaken);
}

TEST(ThreadPriority, TheStackIsLockedWherePermitted) {
  const std::error_code error = sys::lockStack(256 * 1024);
  if (error) {
    EXPECT_TRUE(error == std::errc::operation_not_permitted || error == std::errc::not_enough_memory);
  }
}

}  // namespace
