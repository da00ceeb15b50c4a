// The servo thread asks for real-time scheduling; where the system refuses
// it, the console says so once per run, however often the loop starts.
#include <mutex>
#include <string>

#include "hdal_fixture.h"
#include "platform/system/thread_priority.h"
#include "tests/support/console_capture.h"

namespace hdaltest {
namespace {

using namespace std::chrono_literals;

struct SchedulingOp {
  std::mutex mutex;
  std::string seen;
  std::atomic<int> runs{0};
  static int callback(void* self) {
    auto& op = *static_cast<SchedulingOp*>(self);
    // Only the first run records the scheduling; later runs just count, which keeps seen from
    // changing afterwards.
    if (op.runs++ == 0) {
      const std::lock_guard<std::mutex> hold(op.mutex);
      op.seen = sys::currentScheduling();
    }
    return 1;
  }
};

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moving on by one character also counts overlapping matches: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(FalconTest, TheServoThreadRunsRealTimeOrSaysOnceThatItMayNot) {
  auto& op = makeOp<SchedulingOp>();
  ASSERT_NE(hdlCreateServoOp(&SchedulingOp::callback, &op, false), HDL_INVALID_HANDLE);
  testconsole::capture();
  // Starts the loop twice so that a message printed on every start would be counted as 2.
  for (int start = 0; start < 2; ++start) {
    hdlStart();
    ASSERT_TRUE(eventually([&] { return op.runs > 0; }));
    hdlStop();
  }
  const std::string console = testconsole::captured();
  const std::lock_guard<std::mutex> hold(op.mutex);
  const std::size_t refusals = occurrences(console, "Real-time scheduling for the servo thread was refused");
  if (refusals == 0) {
    EXPECT_EQ(op.seen, "SCHED_FIFO priority 10");
  } else {
    EXPECT_EQ(refusals, 1u) << console;
    // rfind with position 0 can match only at the start, so this is a prefix test: "SCHED_OTHER
    // nice 5" would pass whatever its nice value.
    EXPECT_EQ(op.seen.rfind("SCHED_OTHER", 0), 0u) << op.seen;
  }
}

}  // namespace
}  // namespace hdaltest
