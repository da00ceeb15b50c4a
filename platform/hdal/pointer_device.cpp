/*
 * Passes stylus samples from the window to the servo tick through a counter instead of a lock. A
 * write makes the counter odd, stores the values and makes it even again; a reader keeps its copy
 * only if the counter was even before and unchanged after.
 */
#include "platform/hdal/pointer_device.h"

#include "platform/hdal/layer.h"

namespace hdal {

void PointerSlot::write(const double position[3], int buttons) {
  const std::uint64_t start = sequence_.load(std::memory_order_relaxed);
  sequence_.store(start + 1, std::memory_order_relaxed);
  // The fence orders the odd count before the values, so a reader that sees a new value also sees
  // the count changed.
  std::atomic_thread_fence(std::memory_order_release);
  for (int axis = 0; axis < 3; ++axis) position_[axis].store(position[axis], std::memory_order_relaxed);
  buttons_.store(buttons, std::memory_order_relaxed);
  sequence_.store(start + 2, std::memory_order_release);
}

bool PointerSlot::read(double position[3], int& buttons) const {
  // A couple of tries, then the previous sample: never a wait on the window.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint64_t before = sequence_.load(std::memory_order_acquire);
    if (before & 1u) continue;
    double seen[3];
    for (int axis = 0; axis < 3; ++axis) seen[axis] = position_[axis].load(std::memory_order_relaxed);
    const int seenButtons = buttons_.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    // A copy begun at count 4 is dropped if the count is now 5 or 6, since it may mix two samples.
    if (sequence_.load(std::memory_order_relaxed) != before) continue;
    for (int axis = 0; axis < 3; ++axis) position[axis] = seen[axis];
    buttons = seenButtons;
    return true;
  }
  return false;
}

namespace pointer {

bool active() { return Layer::instance().pointerActive(); }

void setStylus(const double position[3], int buttons) { Layer::instance().pointer().write(position, buttons); }

}  // namespace pointer
}  // namespace hdal
