#pragma once
// How the program's threads are scheduled against each other: the servo
// thread real-time where the system allows it, the UI thread at normal
// priority, the long-running background threads below it.
#include <cstddef>
#include <string>
#include <system_error>

namespace sys {

// SCHED_FIFO at `priority` for the calling thread; the error when the
// system refuses it (no privilege, no real-time budget).
std::error_code requestRealTimeScheduling(int priority);

// The calling thread yields to the UI thread: normal (not real-time)
// scheduling, whatever its creator had, at a nice value above the
// process's. Always allowed.
void runBelowNormalPriority();

// The calling thread's policy in words, e.g. "SCHED_FIFO priority 10" or
// "SCHED_OTHER nice 0".
std::string currentScheduling();

// The top `bytes` of the calling thread's stack touched and locked in
// memory, so that the calls made from this frame down never fault on a
// paged-out stack; the error when locking is not permitted.
std::error_code lockStack(std::size_t bytes);

// The pages of a range locked in memory; the error when not permitted.
std::error_code lockMemory(const void* start, std::size_t bytes);

}  // namespace sys
