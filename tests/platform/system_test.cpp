/*
 * Checks the clock, memory and path helpers, partly against the real machine and partly with
 * replacements. Clock and memory query are global, so a test that replaces one must put the
 * default back by passing a null pointer or an empty function. The memory parsers take the file
 * text as an argument and can be tested with fixed strings.
 */
#include <gtest/gtest.h>

#include "platform/system/clock.h"
#include "platform/system/memory.h"
#include "platform/system/paths.h"

namespace {

class FixedClock : public sys::Clock {
 public:
  std::int64_t now = 0;
  std::int64_t counter() override { return now; }
  std::int64_t frequency() override { return 1000; }
};

TEST(Clock, SteadyCounterIsMonotonicWithNanosecondFrequency) {
  EXPECT_EQ(sys::performanceFrequency(), 1'000'000'000);
  // Two quick readings may be equal, so only a step backwards is an error.
  const auto a = sys::performanceCounter();
  const auto b = sys::performanceCounter();
  EXPECT_LE(a, b);
}

TEST(Clock, ReplaceableAndRestorable) {
  FixedClock clock;
  clock.now = 42;
  sys::setClock(&clock);
  EXPECT_EQ(sys::performanceCounter(), 42);
  EXPECT_EQ(sys::performanceFrequency(), 1000);
  // The clock is a local object, so it must be uninstalled before it goes out of scope.
  sys::setClock(nullptr);
  EXPECT_EQ(sys::performanceFrequency(), 1'000'000'000);
}

TEST(Memory, ParsesMemAvailableInKibibytes) {
  const char* meminfo =
      "MemTotal:       24000000 kB\nMemFree:         1000 kB\nMemAvailable:   2048 kB\n";
  // The kB figure counts units of 1024 bytes: 2048 kB gives 2097152. Without a MemAvailable line
  // there is no value, even if MemTotal is present.
  EXPECT_EQ(sys::parseMemAvailable(meminfo), 2048u * 1024u);
  EXPECT_EQ(sys::parseMemAvailable("MemTotal: 5 kB\n"), std::nullopt);
}

TEST(Memory, CgroupLimitLeavesRoomOrNone) {
  struct Case {
    const char* limit;
    const char* usage;
    std::optional<std::uint64_t> room;
  } cases[] = {
      {"max\n", "100\n", std::nullopt},  // no limit
      {"", "", std::nullopt},            // no cgroup file
      {"1000\n", "400\n", 600},
      {"1000\n", "1500\n", 0},  // over the limit: nothing left, no wrap-around
  };
  for (const auto& c : cases) EXPECT_EQ(sys::cgroupRoom(c.limit, c.usage), c.room) << c.limit;
}

TEST(Memory, SystemQueryGivesSomethingAndQueryIsReplaceable) {
  EXPECT_GT(sys::availablePhysicalMemory(), 0u);
  sys::setMemoryQuery([] { return std::uint64_t{123}; });
  EXPECT_EQ(sys::availablePhysicalMemory(), 123u);
  sys::setMemoryQuery({});
  EXPECT_NE(sys::availablePhysicalMemory(), 123u);
}

TEST(Paths, ExecutableFolderHoldsThisTest) {
  // Holds only while the test binary is called platform_tests.
  EXPECT_TRUE(std::filesystem::exists(sys::executableFolder() / "platform_tests"));
  EXPECT_FALSE(sys::homeFolder().empty());
}

}  // namespace
