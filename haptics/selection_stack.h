#pragma once
// Indices of grabbed atoms, last on top: pushed by the servo tick when a pull
// starts, taken off by the undo on the UI thread. Its own lock makes each
// push and each pop whole; nobody holds it for longer than that.
#include <cstddef>
#include <mutex>
#include <vector>

class SelectionStack {
 public:
  void push(int index);
  // Takes the top index off in one step, so that a push landing meanwhile is
  // never the one removed; false when the stack is empty.
  bool pop(int& index);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<int> indices_;
};
