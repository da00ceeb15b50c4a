/*
 * Exercises the life of servo operations: callbacks that the loop runs on its ticks until they
 * return HDL_SERVOOP_EXIT or are destroyed. Each op is a struct whose static callback gets its own
 * object back through the void pointer, so a test reads the counters its callback wrote. Where the
 * loop is stepped by hand the run counts are exact; where the servo thread ticks, tests poll with
 * a deadline and check lower bounds. Non-blocking ops come from makeOp(), because the loop can
 * tick after the test body ends, while a blocking op may sit on the stack.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "hdal_fixture.h"

namespace {

using hdaltest::CountingOp;
using hdaltest::eventually;
using hdaltest::FalconTest;
using namespace std::chrono_literals;

TEST_F(FalconTest, NonBlockingOpRunsEveryTickUntilItIsDone) {
  stepByHand();
  auto& op = makeOp<CountingOp>();
  op.runsWanted = 3;
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  EXPECT_EQ(op.runs, 0) << "registering does not run it";
  for (int tick = 1; tick <= 6; ++tick) {
    ASSERT_TRUE(hdal::sim::step());
    // Ticks 1 to 3 each add a run and the third returns HDL_SERVOOP_EXIT, so the count stays 3 for
    // ticks 4 to 6 while the loop goes on ticking.
    EXPECT_EQ(op.runs, std::min(tick, 3)) << tick;
  }
  EXPECT_EQ(hdal::sim::tickCount(), 6u);
}

// The two refused steps must not run the op: two accepted steps, two runs. The op is registered
// once, before the first start, and has to survive the stop.
TEST_F(FalconTest, SteppedLoopTicksOnlyWhileStartedAndKeepsItsOps) {
  hdal::sim::setManualStepping(true);
  auto& op = makeOp<CountingOp>();
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  EXPECT_FALSE(hdal::sim::step());
  hdlStart();
  EXPECT_TRUE(hdal::sim::step());
  hdlStop();
  EXPECT_FALSE(hdal::sim::step());
  hdlStart();
  EXPECT_TRUE(hdal::sim::step());
  EXPECT_EQ(op.runs, 2);
}

TEST_F(FalconTest, ThreadedLoopRestartsWithItsOpsStillRegistered) {
  auto& op = makeOp<CountingOp>();
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  hdlStart();
  hdlStart();  // a second start changes nothing
  ASSERT_TRUE(eventually([&] { return op.runs >= 5; }));
  hdlStop();
  // Holds only if hdlStop() waits for a tick in progress; a run that ended later would break the
  // comparison below.
  const int runsWhenStopped = op.runs;
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(op.runs, runsWhenStopped);
  hdlStart();
  EXPECT_TRUE(eventually([&] { return op.runs >= runsWhenStopped + 5; }));
}

TEST_F(FalconTest, ThreadedLoopTicksAboutAThousandTimesASecond) {
  auto& op = makeOp<CountingOp>();
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  hdlStart();
  std::this_thread::sleep_for(200ms);
  hdlStop();
  // A thousand ticks a second would give about 200 runs in 200 ms; the low bound tolerates a busy
  // machine.
  EXPECT_GT(op.runs, 50);
}

TEST_F(FalconTest, LeavingManualSteppingStartsTheThreadOfAStartedLoop) {
  stepByHand();
  auto& op = makeOp<CountingOp>();
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &op, false), HDL_INVALID_HANDLE);
  // No hdlStart() follows: the loop already counts as started, so the switch itself must start the
  // thread. From then on step() refuses, as the ticks belong to that thread.
  hdal::sim::setManualStepping(false);
  EXPECT_TRUE(eventually([&] { return op.runs > 0; }));
  EXPECT_FALSE(hdal::sim::step());
}

// Records on which thread it ran and asks for `extraRuns` more runs.
struct ThreadRecordingOp {
  std::atomic<int> runs{0};
  int extraRuns = 0;
  // Not atomic: it is written before the callback returns, and the test reads it only after the
  // blocking call has returned.
  std::thread::id ranOn;
  static int callback(void* self) {
    auto& op = *static_cast<ThreadRecordingOp*>(self);
    op.ranOn = std::this_thread::get_id();
    // With extraRuns = 2, runs 1 and 2 ask to continue and run 3 exits.
    return ++op.runs <= op.extraRuns ? HDL_SERVOOP_CONTINUE : HDL_SERVOOP_EXIT;
  }
};

TEST_F(FalconTest, BlockingOpReturnsAfterTheRunThatReturnedZero) {
  struct Case {
    const char* name;
    bool threaded;
    bool manual;
  };
  // Without a servo thread, in the first two cases, the blocking call must run the op to its end
  // on the calling thread; otherwise it would wait for ticks that nobody makes.
  for (const Case& c : {Case{"stopped", false, false}, Case{"stepped by hand", false, true},
                        Case{"threaded", true, false}}) {
    hdal::sim::setManualStepping(c.manual);
    if (c.threaded || c.manual) hdlStart();
    ThreadRecordingOp op;
    op.extraRuns = 2;
    EXPECT_NE(hdlCreateServoOp(&ThreadRecordingOp::callback, &op, true), HDL_INVALID_HANDLE);
    EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
    EXPECT_EQ(op.runs, 3) << c.name;
    EXPECT_EQ(op.ranOn != std::this_thread::get_id(), c.threaded) << c.name;
    hdlStop();
  }
}

// Keeps asking to run again on the servo thread; done once it runs on the
// thread that registered it.
struct StubbornOp {
  // Taken at construction, so the op must be built on the thread that registers it.
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> servoRuns{0};
  static int callback(void* self) {
    auto& op = *static_cast<StubbornOp*>(self);
    if (std::this_thread::get_id() == op.caller) return HDL_SERVOOP_EXIT;
    ++op.servoRuns;
    return HDL_SERVOOP_CONTINUE;
  }
};

TEST_F(FalconTest, BlockingOpDoesNotHangWhenTheLoopStopsUnderIt) {
  auto& op = makeOp<StubbornOp>();
  hdlStart();
  // Stops the loop only once the op has run on the servo thread, so the registering thread is
  // already waiting. The op can then end only by running on that waiting thread, where it returns
  // HDL_SERVOOP_EXIT. If the poll times out, the loop is stopped all the same.
  std::thread stopper([&] {
    eventually([&] { return op.servoRuns >= 3; });
    hdlStop();
  });
  EXPECT_NE(hdlCreateServoOp(&StubbornOp::callback, &op, true), HDL_INVALID_HANDLE);
  stopper.join();
  EXPECT_GE(op.servoRuns, 3);
}

// Destroys its own registration on its first run.
struct SelfDestroyingOp {
  HDLOpHandle handle = HDL_INVALID_HANDLE;
  int runs = 0;
  static int callback(void* self) {
    auto& op = *static_cast<SelfDestroyingOp*>(self);
    ++op.runs;
    hdlDestroyServoOp(op.handle);
    return HDL_SERVOOP_CONTINUE;
  }
};

TEST_F(FalconTest, OpMayDestroyItselfFromItsCallback) {
  // Stepping by hand keeps the op from running before its handle is stored below.
  stepByHand();
  auto& op = makeOp<SelfDestroyingOp>();
  op.handle = hdlCreateServoOp(&SelfDestroyingOp::callback, &op, false);
  ASSERT_NE(op.handle, HDL_INVALID_HANDLE);
  for (int i = 0; i < 3; ++i) hdal::sim::step();
  // The callback returned HDL_SERVOOP_CONTINUE, but destroying the registration takes precedence
  // over that.
  EXPECT_EQ(op.runs, 1);
}

TEST_F(FalconTest, DestroyedOpNeverRunsAgain) {
  auto& op = makeOp<CountingOp>();
  const HDLOpHandle handle = hdlCreateServoOp(&CountingOp::callback, &op, false);
  hdlStart();
  ASSERT_TRUE(eventually([&] { return op.runs >= 3; }));
  hdlDestroyServoOp(handle);
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  // Read after the destroy call returns, so a run still in progress at that point would show up as
  // a difference.
  const int runs = op.runs;
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(op.runs, runs);
  hdlDestroyServoOp(handle);  // again: nothing left to stop
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  hdlDestroyServoOp(HDL_INVALID_HANDLE);
  EXPECT_EQ(hdlGetError(), HDL_ERROR_INVALID_HANDLE);
}

// On the servo thread, registers a blocking op and then stops the loop.
struct NestingOp {
  ThreadRecordingOp inner;
  std::atomic<bool> innerReturned{false};
  static int callback(void* self) {
    auto& op = *static_cast<NestingOp*>(self);
    // The servo thread is busy in this callback and cannot tick, so the inner op has to finish
    // within the call. Its extraRuns is 0, hence one run.
    hdlCreateServoOp(&ThreadRecordingOp::callback, &op.inner, true);
    // Set before hdlStop(), so the test can see it while this tick is still running.
    op.innerReturned = true;
    hdlStop();
    return HDL_SERVOOP_EXIT;
  }
};

TEST_F(FalconTest, ServoOpMayRegisterABlockingOpAndStopTheLoop) {
  auto& op = makeOp<NestingOp>();
  ASSERT_NE(hdlCreateServoOp(&NestingOp::callback, &op, false), HDL_INVALID_HANDLE);
  hdlStart();
  ASSERT_TRUE(eventually([&] { return op.innerReturned.load(); }));
  EXPECT_EQ(op.inner.runs, 1);
  std::this_thread::sleep_for(10ms);  // lets the last tick end
  const std::uint64_t ticks = hdal::sim::tickCount();
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(hdal::sim::tickCount(), ticks) << "the loop ended after that tick";
  // A loop stopped from its own thread must still accept new ops and start again.
  auto& later = makeOp<CountingOp>();
  ASSERT_NE(hdlCreateServoOp(&CountingOp::callback, &later, false), HDL_INVALID_HANDLE);
  hdlStart();
  EXPECT_TRUE(eventually([&] { return later.runs > 0; }));
}

}  // namespace
