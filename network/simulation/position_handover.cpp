#include "network/simulation/position_handover.h"

#include <algorithm>
#include <thread>

#include "platform/system/thread_priority.h"

// The pin and the writer's check of a slot's readers are a store followed by
// a load on each side (sequentially consistent): either the reader sees that
// its slot is no longer published and lets go, or the writer sees the pin and
// leaves the slot alone.
int PositionHandover::pin() const {
  for (;;) {
    const int slot = published_.load();
    if (slot < 0) return -1;
    readers_[slot].fetch_add(1);
    if (published_.load() == slot) return slot;
    unpin(slot);
  }
}

int PositionHandover::freeSlot() const {
  const int published = published_.load();
  for (int s = 0; s < kSlots; ++s)
    if (s != published && readers_[s].load() == 0) return s;
  return -1;
}

PositionHandover::Reader::Reader(const PositionHandover& handover) : handover_(handover), slot_(handover.pin()) {
  if (slot_ < 0) return;
  const Slot& set = handover_.slots_[slot_];
  data_ = set.positions.data();
  reach_ = set.reach.data();
  count_ = static_cast<int>(set.positions.size());
}

PositionHandover::Reader::~Reader() {
  if (slot_ >= 0) handover_.unpin(slot_);
}

PositionHandover::Writer::Writer(PositionHandover& handover)
    : handover_(handover), hold_(handover.writerMutex_), slot_(handover.freeSlot()) {
  const int published = handover_.published_.load();
  if (slot_ < 0 || published < 0) {
    slot_ = -1;
    return;
  }
  // Only this writer changes the published slot's contents (never: it is
  // published) or sizes, so it reads it without a pin.
  const Slot& from = handover_.slots_[published];
  Slot& to = handover_.slots_[slot_];
  std::copy(from.positions.begin(), from.positions.end(), to.positions.begin());
  std::copy(from.reach.begin(), from.reach.end(), to.reach.begin());
}

PositionHandover::Writer::~Writer() {
  if (slot_ >= 0) handover_.published_.store(slot_);
}

int PositionHandover::Writer::size() const { return static_cast<int>(handover_.slots_[slot_].positions.size()); }

Vector3d& PositionHandover::Writer::operator[](int i) { return handover_.slots_[slot_].positions[i]; }

double& PositionHandover::Writer::reach(int i) { return handover_.slots_[slot_].reach[i]; }

void PositionHandover::assign(const std::vector<Vector3d>& positions, const std::vector<double>& reach) {
  std::lock_guard<std::mutex> hold(writerMutex_);
  published_.store(-1);
  for (std::atomic<int>& pins : readers_)
    while (pins.load() != 0) std::this_thread::yield();
  for (Slot& slot : slots_) {
    slot.positions = positions;
    slot.reach = reach;
    slot.reach.resize(positions.size(), 0.0);
    // The servo tick reads these every millisecond: kept in memory where
    // that is permitted (the servo thread says so once when it is not).
    sys::lockMemory(slot.positions.data(), slot.positions.size() * sizeof(Vector3d));
    sys::lockMemory(slot.reach.data(), slot.reach.size() * sizeof(double));
  }
  published_.store(0);
}

Vector3d PositionHandover::at(int i) const {
  const Reader set(*this);
  if (i < 0 || i >= set.size()) return Vector3d();
  return set[i];
}

void PositionHandover::copyTo(std::vector<Vector3d>& out) const {
  const Reader set(*this);
  out.assign(set.begin(), set.end());
}

void PositionHandover::set(int i, const Vector3d& p) {
  for (;;) {
    Writer w(*this);
    if (w.valid()) {
      if (i >= 0 && i < w.size()) w[i] = p;
      return;
    }
    if (published_.load() < 0) return;
    std::this_thread::yield();
  }
}
