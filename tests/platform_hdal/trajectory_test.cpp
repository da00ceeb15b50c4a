/*
 * Tests how timed stylus samples are read from text, interpolated and played back by the simulated
 * device. The plain Trajectory tests parse strings and need no device. The TrajectoryFile fixture
 * writes a two-sample file and steps the loop by hand, reading the stylus through the hdl calls;
 * the file is loaded once directly and once through HDAL_TRAJECTORY. The last test opens the
 * device with a path that does not exist.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/hdal/trajectory.h"
#include "tests/support/console_capture.h"
#include "hdal_fixture.h"

namespace {

using hdal::Trajectory;
using hdaltest::FalconTest;
using hdaltest::LayerTest;
using hdaltest::ScopedEnv;
using Position = std::array<double, 3>;

// The name "path.txt" only labels the messages, as the text comes from the stream. Captured output
// is returned through `console` when the caller wants it, and dropped otherwise.
Trajectory parsed(const std::string& text, std::string* console = nullptr) {
  std::istringstream in(text);
  testconsole::capture();
  Trajectory trajectory = Trajectory::parse(in, "path.txt");
  const std::string out = testconsole::captured();
  if (console) *console = out;
  return trajectory;
}

TEST(Trajectory, BadLinesAreSkippedByNumber) {
  std::string console;
  const Trajectory trajectory = parsed(
      "# time x y z buttons\n"
      "0.0  0 0 0  0\n"
      "\n"
      "0.5  0.01 0.02 0.03  1   # pressed\n"
      "0.6  0.01 0.02  1\n"           // line 5: a field short
      "0.7  0.01 abc 0.03 1\n"        // line 6: not a number
      "0.8  0.01 0.02 0.03 -1\n"      // line 7: negative buttons
      "0.4  0.01 0.02 0.03 4\n"       // line 8: back in time
      "0.9  0.01 0.02 0.03 4 5\n"     // line 9: a field too many
      "1.0  0.04 0.02 0.03 4\r\n",
      &console);
  ASSERT_EQ(trajectory.samples().size(), 3u);
  EXPECT_EQ(trajectory.samples()[2].time, 1.0);
  EXPECT_EQ(trajectory.samples()[2].buttons, 4);
  for (const char* line : {"line 5:", "line 6:", "line 7:", "line 8:", "line 9:"})
    EXPECT_NE(console.find(std::string("path.txt ") + line), std::string::npos) << line << "\n" << console;
  EXPECT_EQ(console.find("line 4:"), std::string::npos);
  EXPECT_EQ(console.find("line 10:"), std::string::npos);
}

TEST(Trajectory, PositionIsInterpolatedAndButtonsAreHeld) {
  const Trajectory trajectory = parsed(
      "1.0  0.0 0.0 0.0  0\n"
      "2.0  0.02 -0.04 0.01  4\n"
      "2.0  0.03 0.0 0.0  1\n");  // a jump at the same time
  struct Case {
    double time;
    Position position;
    int buttons;
  };
  // At 1.25 a quarter of the step is done: 0.25 * 0.02 = 0.005 in x, with the buttons of the
  // earlier sample. Times outside the range hold the first or last sample. At 2.0 the later of the
  // two equal-time samples wins, while 1.999 still heads for the earlier one.
  for (const Case& c : {Case{0.0, {0, 0, 0}, 0}, Case{1.25, {0.005, -0.01, 0.0025}, 0},
                        Case{1.999, {0.01998, -0.03996, 0.00999}, 0}, Case{2.0, {0.03, 0, 0}, 1},
                        Case{9.0, {0.03, 0, 0}, 1}}) {
    const hdal::TrajectorySample sample = trajectory.at(c.time);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(sample.position[axis], c.position[axis], 1e-12) << c.time << " axis " << axis;
    EXPECT_EQ(sample.buttons, c.buttons) << c.time;
  }
  EXPECT_EQ(Trajectory().at(3.0).position, (Position{0, 0, 0}));
}

class TrajectoryFile : public FalconTest {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so the tests of this fixture do not share a file.
    path_ = testing::TempDir() + "hdal_trajectory_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // device opens.
    std::ofstream(path_) << "0.000  0 0 0  0\n"
                            "0.010  0.01 0.02 -0.01  4\n";
    FalconTest::SetUp();
  }
  void TearDown() override {
    FalconTest::TearDown();
    std::remove(path_.c_str());
  }

  // Position and buttons after `ticks` ticks: tick k samples k milliseconds.
  std::pair<Position, int> afterTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) EXPECT_TRUE(hdal::sim::step());
    Position position;
    // A value no sample holds, so a call that wrote nothing would show.
    int buttons = -1;
    hdlToolPosition(position.data());
    hdlToolButtons(&buttons);
    return {position, buttons};
  }

  std::string path_;
};

TEST_F(TrajectoryFile, DrivesTheStylusTickByTick) {
  hdal::sim::loadTrajectory(path_);
  stepByHand();
  // The first tick samples time 0, so the sixth samples 5 ms, halfway to the second sample at 10
  // ms. Five more ticks reach exactly 10 ms, where the buttons change to 4.
  const auto [halfway, buttonsHalfway] = afterTicks(6);
  EXPECT_NEAR(halfway[0], 0.005, 1e-12);
  EXPECT_NEAR(halfway[1], 0.01, 1e-12);
  EXPECT_NEAR(halfway[2], -0.005, 1e-12);
  EXPECT_EQ(buttonsHalfway, 0);
  const auto [end, buttonsAtEnd] = afterTicks(5);
  EXPECT_NEAR(end[1], 0.02, 1e-12);
  EXPECT_EQ(buttonsAtEnd, 4);

  hdal::sim::setButtons(1);  // the test takes the stylus over
  // Twenty more ticks must neither move the stylus nor bring back buttons 4.
  EXPECT_EQ(afterTicks(20), (std::pair<Position, int>{end, 1}));
}

TEST_F(TrajectoryFile, IsReadFromTheEnvironmentWhenTheDeviceOpens) {
  // The fixture has already opened a device; it is closed so that the next opening sees the
  // variable.
  hdlUninitDevice(handle);
  ScopedEnv env("HDAL_TRAJECTORY", path_.c_str());
  ASSERT_NE(hdlInitNamedDevice("DEFAULT", nullptr), HDL_INVALID_HANDLE);
  stepByHand();
  EXPECT_EQ(afterTicks(11).second, 4);
}

// Built on LayerTest because the variables must be set before the device opens, and FalconTest
// opens it in SetUp().
TEST_F(LayerTest, MissingTrajectoryLeavesTheStylusStill) {
  ScopedEnv device("HDAL_DEVICE", "simulated");
  ScopedEnv trajectory("HDAL_TRAJECTORY", "/nonexistent/path.txt");
  testconsole::capture();
  const HDLDeviceHandle handle = hdlInitNamedDevice("DEFAULT", nullptr);
  const std::string console = testconsole::captured();
  ASSERT_NE(handle, HDL_INVALID_HANDLE);
  EXPECT_NE(console.find("/nonexistent/path.txt"), std::string::npos) << console;
  hdal::sim::setManualStepping(true);
  hdlStart();
  for (int i = 0; i < 5; ++i) hdal::sim::step();
  // Starts away from zero, so the zeros below must come from the call.
  Position position{1, 1, 1};
  hdlToolPosition(position.data());
  EXPECT_EQ(position, (Position{0, 0, 0}));
}

}  // namespace
