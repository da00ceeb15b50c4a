// The window writes the pointer's slot while the servo thread reads it;
// short, meant for ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/hdal/pointer_device.h"

namespace {

// The reader never sees half of a write: x, y and z are always written
// equal, and a read that catches a write keeps what it had.
TEST(PointerSlot, AReadNeverMixesTwoWrites) {
  hdal::PointerSlot slot;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 1; !done; ++i) {
      const double v = i;
      const double p[3] = {v, v, v};
      slot.write(p, i & 5);
    }
  });
  int torn = 0, read = 0;
  for (int i = 0; i < 200000; ++i) {
    double p[3] = {0, 0, 0};
    int buttons = 0;
    if (!slot.read(p, buttons)) continue;
    ++read;
    if (p[0] != p[1] || p[1] != p[2] || (static_cast<long>(p[0]) & 5) != buttons) ++torn;
  }
  done = true;
  writer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(read, 0);
}

}  // namespace
