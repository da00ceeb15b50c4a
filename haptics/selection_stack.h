#pragma once
// Indices of grabbed atoms, last on top: pushed by the servo tick when a pull
// starts, taken off by the undo on the UI thread. Its own lock makes each
// push and each pop whole; nobody holds it for longer than that.
#include <cstddef>
#include <vector>

#include "platform/system/thread_safety.h"

class SelectionStack {
 public:
  // Room for this many grabs is made up front, so that a push in the tick
  // does not allocate until a session has grabbed more.
  static constexpr std::size_t kReservedGrabs = 4096;
  SelectionStack() { indices_.reserve(kReservedGrabs); }

  void push(int index);
  // Takes the top index off in one step, so that a push landing meanwhile is
  // never the one removed; false when the stack is empty.
  bool pop(int& index);
  std::size_t size() const;

 private:
  mutable Mutex mutex_;
  std::vector<int> indices_ GUARDED_BY(mutex_);
};
