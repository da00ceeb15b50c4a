#pragma once
// The deformed node positions handed from their one writer (the simulation
// step, or the UI thread while it sets a model up) to any number of readers
// (the servo tick, the frame) without a reader ever waiting. Beside each
// position the set holds the node's contact reach (scene units; 0 for a
// missing node), so that the servo's hit test is one pass over two
// contiguous arrays and never reads the scattered node records.
//
// Several slots each hold a whole set. The writer fills a slot no reader holds
// and publishes it with one atomic store; a reader pins the slot published
// last and reads it for as long as it keeps the pin. A writer that finds every
// other slot pinned skips its update rather than wait; the next one catches up.
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "math/vector3d.h"

class PositionHandover {
 public:
  // Readers pinned at once, at most, before the writer may have to skip.
  static constexpr int kReaders = 3;
  static constexpr int kSlots = kReaders + 1;

  // A pinned published set; empty when none is published.
  class Reader {
   public:
    explicit Reader(const PositionHandover& handover);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    const Vector3d& operator[](int i) const { return data_[i]; }
    const Vector3d* begin() const { return data_; }
    const Vector3d* end() const { return data_ + count_; }
    const double* reach() const { return reach_; }

   private:
    const PositionHandover& handover_;
    int slot_ = -1;
    const Vector3d* data_ = nullptr;
    const double* reach_ = nullptr;
    int count_ = 0;
  };

  // The writer's slot, holding a copy of the published set to change; it is
  // published when the writer ends. valid() is false when every other slot
  // was pinned.
  class Writer {
   public:
    explicit Writer(PositionHandover& handover);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    bool valid() const { return slot_ >= 0; }
    int size() const;
    Vector3d& operator[](int i);
    double& reach(int i);

   private:
    PositionHandover& handover_;
    std::lock_guard<std::mutex> hold_;
    int slot_ = -1;
  };

  // Every slot sized to n positions set to fill, published at once. Waits
  // for pinned readers to let go (they hold a pin for a few copies). Reaches
  // not given are 0.
  void assign(int n, const Vector3d& fill) { assign(std::vector<Vector3d>(n, fill)); }
  void assign(const std::vector<Vector3d>& positions, const std::vector<double>& reach = {});
  void clear() { assign(0, Vector3d()); }

  // Conveniences over a Reader or a Writer.
  bool empty() const { return Reader(*this).empty(); }
  int size() const { return Reader(*this).size(); }
  // Position i of the published set; the origin when i is outside it.
  Vector3d at(int i) const;
  void copyTo(std::vector<Vector3d>& out) const;
  // Publishes the set with position i changed (a whole copy: not for the tick).
  void set(int i, const Vector3d& p);

 private:
  int pin() const;
  void unpin(int slot) const { readers_[slot].fetch_sub(1); }
  int freeSlot() const;

  struct Slot {
    std::vector<Vector3d> positions;
    std::vector<double> reach;  // as long as positions
  };
  std::array<Slot, kSlots> slots_;
  mutable std::array<std::atomic<int>, kSlots> readers_{};
  std::atomic<int> published_{-1};
  std::mutex writerMutex_;  // never taken by a reader
};
