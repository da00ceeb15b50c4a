/*
 * Each operation locks the vector, whose back is the stack's top.
 */
#include "haptics/selection_stack.h"

void SelectionStack::push(int index) {
  MutexLock lock(mutex_);
  indices_.push_back(index);
}

bool SelectionStack::pop(int& index) {
  MutexLock lock(mutex_);
  // When empty, index keeps the caller's value.
  if (indices_.empty()) return false;
  index = indices_.back();
  indices_.pop_back();
  return true;
}

std::size_t SelectionStack::size() const {
  MutexLock lock(mutex_);
  // May be outdated once the lock drops.
  return indices_.size();
}
