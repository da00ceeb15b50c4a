/*
 * Queues formatted lines in a fixed ring buffer and prints them later. defer formats on its own
 * stack and holds queueMutex just for the copy; flushDeferred takes lines out one by one and
 * prints with the lock released, so console output does not hold up defer.
 */
#include "platform/console/deferred_lines.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/console/console.h"
#include "platform/system/thread_safety.h"

namespace console {
namespace {

using Text = std::array<char, kDeferredLineLength + 1>;

// Held for one copy of a slot at a time, by the queuing and the flushing side.
Mutex queueMutex;
std::array<Text, kDeferredLines> queued GUARDED_BY(queueMutex);
int first GUARDED_BY(queueMutex) = 0;
int count GUARDED_BY(queueMutex) = 0;
int dropped GUARDED_BY(queueMutex) = 0;

bool takeOldest(Text& out, int& droppedSoFar) {
  MutexLock hold(queueMutex);
  droppedSoFar = dropped;
  if (count == 0) {
    // Cleared under the same lock that found the queue empty, so a dropped line is reported once.
    dropped = 0;
    return false;
  }
  out = queued[first];
  first = (first + 1) % kDeferredLines;
  --count;
  return true;
}

}  // namespace

void defer(const char* format, ...) {
  Text text;
  std::va_list args;
  va_start(args, format);
  // Longer text is cut to kDeferredLineLength characters.
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  MutexLock hold(queueMutex);
  if (count == kDeferredLines) {
    ++dropped;
    return;
  }
  queued[(first + count) % kDeferredLines] = text;
  ++count;
}

void flushDeferred() {
  Text text;
  int droppedSoFar = 0;
  while (takeOldest(text, droppedSoFar)) line() << text.data();
  if (droppedSoFar > 0) line() << droppedSoFar << " console lines dropped";
}

}  // namespace console
