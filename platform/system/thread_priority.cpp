#include "platform/system/thread_priority.h"

#include <alloca.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace sys {
namespace {

// Nice steps below the UI thread for background work.
constexpr int kBackgroundNice = 5;

std::error_code errorOf(int code) { return std::error_code(code, std::generic_category()); }

pid_t threadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

}  // namespace

std::error_code requestRealTimeScheduling(int priority) {
  sched_param param{};
  param.sched_priority = priority;
  return errorOf(::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param));
}

void runBelowNormalPriority() {
  // A thread takes its creator's policy: one made by a real-time thread
  // would otherwise stay real-time. Leaving it is always allowed.
  const sched_param normal{};
  ::pthread_setschedparam(::pthread_self(), SCHED_OTHER, &normal);
  // On Linux a nice value set for a thread id applies to that thread alone.
  errno = 0;
  const int process = ::getpriority(PRIO_PROCESS, 0);
  if (errno == 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(threadId()), process + kBackgroundNice);
}

std::string currentScheduling() {
  int policy = 0;
  sched_param param{};
  ::pthread_getschedparam(::pthread_self(), &policy, &param);
  switch (policy) {
    case SCHED_FIFO:
      return "SCHED_FIFO priority " + std::to_string(param.sched_priority);
    case SCHED_RR:
      return "SCHED_RR priority " + std::to_string(param.sched_priority);
    default:
      break;
  }
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(threadId()));
  return std::string(policy == SCHED_BATCH ? "SCHED_BATCH" : policy == SCHED_IDLE ? "SCHED_IDLE" : "SCHED_OTHER") +
         " nice " + std::to_string(errno == 0 ? nice : 0);
}

std::error_code lockMemory(const void* start, std::size_t bytes) {
  if (bytes == 0) return {};
  return ::mlock(start, bytes) == 0 ? std::error_code() : errorOf(errno);
}

std::error_code lockStack(std::size_t bytes) {
  // The region below this frame is where the calls made from the caller's
  // frame will run; each page is touched so that it exists to be locked.
  auto* region = static_cast<volatile unsigned char*>(::alloca(bytes));
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (std::size_t at = 0; at < bytes; at += page) region[at] = 0;
  return lockMemory(const_cast<const unsigned char*>(region), bytes);
}

}  // namespace sys
