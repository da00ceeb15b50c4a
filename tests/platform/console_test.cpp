/*
 * Checks the text that console::line writes, with colour forced on or off and the output captured.
 * A line is collected piece by piece with << and must come out whole, with its line end, once the
 * statement is over. The colour setting is global, so each test that forces it gives it back to
 * detection at the end.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/console/console.h"
#include "tests/support/console_capture.h"

namespace {

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
std::string captured(void (*write)()) {
  testconsole::capture();
  write();
  return testconsole::captured();
}

TEST(Console, PlainLineWhenNotATerminal) {
  console::setColourEnabled(false);
  EXPECT_EQ(captured([] { console::line(console::Warning) << "Rc " << 11.5; }), "Rc 11.5\n");
  console::resetColourDetection();
}

TEST(Console, ColouredLineSetsAttributeThenRestoresNormal) {
  console::setColourEnabled(true);
  const std::string out = captured([] { console::line(console::Success) << "done"; });
  EXPECT_EQ(out, std::string(console::ansiSequence(console::Success)) + "done" +
                     std::string(console::ansiSequence(console::Normal)) + "\n");
  // A normal line carries no sequences at all.
  EXPECT_EQ(captured([] { console::line() << "x"; }), "x\n");
  console::resetColourDetection();
}

// Normal needs a sequence too, because it is what ends a coloured line.
TEST(Console, EveryAttributeHasASequence) {
  for (int attribute : {console::Normal, console::Success, console::Announcement,
                        console::CheckResult, console::Warning})
    EXPECT_FALSE(console::ansiSequence(attribute).empty()) << attribute;
}

TEST(Console, LinesFromManyThreadsStayWhole) {
  console::setColourEnabled(false);
  testconsole::capture();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) console::line() << "abc" << "def" << "ghi";
    });
  // All writers must be done before the capture is read; 8 threads with 200 lines each give the
  // 1600 below.
  for (auto& t : threads) t.join();
  const std::string out = testconsole::captured();
  size_t lines = 0;
  for (size_t start = 0; start < out.size();) {
    const size_t end = out.find('\n', start);
    ASSERT_EQ(out.substr(start, end - start), "abcdefghi");
    start = end + 1;
    ++lines;
  }
  EXPECT_EQ(lines, 1600u);
  console::resetColourDetection();
}

}  // namespace
