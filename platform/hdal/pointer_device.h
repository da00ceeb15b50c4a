#pragma once
// The pointer-driven Falcon: the simulated Falcon's workspace, buttons and
// servo loop, its stylus and buttons put there by the window from the mouse.
// It is the device that opens when HDAL_DEVICE is not set, so a user
// without a Falcon can touch and pull. The window is the one writer and the
// servo tick the one reader of a sequence-counted slot: the writer never
// waits, and the reader never waits for the writer either (it keeps the
// sample of the previous tick when it catches the window halfway through a
// write). No Qt here: the caller speaks in device space.
#include <atomic>
#include <cstdint>

namespace hdal {

class PointerSlot {
 public:
  // Device space, metres; the button bits of hdlToolButtons.
  void write(const double position[3], int buttons);
  // False when the slot was being written; position and buttons are then
  // left as they were.
  bool read(double position[3], int& buttons) const;

 private:
  std::atomic<std::uint64_t> sequence_{0};  // odd while a write is under way
  std::atomic<double> position_[3] = {};
  std::atomic<int> buttons_{0};
};

namespace pointer {

// The pointer device is open and current.
bool active();
// Where the stylus is and which buttons are held, from the next tick on.
// Any thread but a servo operation's; several writers must take turns.
void setStylus(const double position[3], int buttons);

}  // namespace pointer
}  // namespace hdal
