/*
 * Applies two independent settings to the calling thread, a real-time priority and a locked stack.
 * A refusal of one does not prevent the other from being tried, and neither stops the thread from
 * going on to tick.
 */
#include "platform/hdal/servo_thread_scheduling.h"

#include <cstddef>
#include <mutex>
#include <system_error>

#include "platform/console/console.h"
#include "platform/system/thread_priority.h"

namespace hdal {
namespace {

// More than a tick's deepest call chain needs.
constexpr std::size_t kLockedStackBytes = 256 * 1024;

// Each launch of the loop makes a new thread that asks again; flags shared by the process keep the
// messages from repeating.
std::once_flag schedulingRefusalSaid;
std::once_flag stackLockRefusalSaid;

}  // namespace

void prepareServoThread() {
  if (const std::error_code error = sys::requestRealTimeScheduling(kServoPriority))
    std::call_once(schedulingRefusalSaid, [&] {
      console::line(console::Warning) << "Real-time scheduling for the servo thread was refused ("
                                      << error.message() << "); the servo thread runs at normal priority";
    });
  if (const std::error_code error = sys::lockStack(kLockedStackBytes))
    std::call_once(stackLockRefusalSaid, [&] {
      console::line(console::Warning) << "The servo thread's memory could not be locked (" << error.message()
                                      << "); it may be paged out";
    });
}

}  // namespace hdal
