/*
 * Drives a real progress bar through the wrapper and checks that steps stop at the maximum, that a
 * step from a second thread arrives, and that calls after the bar's deletion are tolerated.
 */
#include "app/dialogs/qt_progress.h"

#include <gtest/gtest.h>

#include <QTest>
#include <thread>

namespace {

TEST(QtProgress, StepsOneUnitUpToTheMaximum) {
  QProgressBar bar;
  QZR::QtProgress progress(&bar);
  progress.setMaximum(2);
  EXPECT_EQ(bar.maximum(), 2);
  progress.step();
  EXPECT_EQ(bar.value(), 1);
  progress.step();
  progress.step();
  EXPECT_EQ(bar.value(), 2);
}

TEST(QtProgress, StepFromAnotherThreadReachesTheBar) {
  QProgressBar bar;
  QZR::QtProgress progress(&bar);
  bar.setMaximum(5);
  std::thread stepper([&] { progress.step(); });
  stepper.join();
  // Polling here also processes events, so a step that arrives through the event queue can still
  // be delivered.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() == 1; }, 5000));
}

TEST(QtProgress, BarThatIsGoneIsLeftAlone) {
  auto* bar = new QProgressBar;
  QZR::QtProgress progress(bar);
  delete bar;
  progress.setMaximum(3);
  progress.step();
}

}  // namespace
