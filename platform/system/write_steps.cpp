/*
 * Holds one process-wide hook, loaded once per step so that the null test and the call use the
 * same pointer.
 */
#include "platform/system/write_steps.h"

#include <atomic>

namespace sys {
namespace {

std::atomic<WriteStepHook> installedHook{nullptr};

}  // namespace

void setWriteStepHook(WriteStepHook hook) { installedHook = hook; }

void writeStepDone(const char* step) {
  if (const WriteStepHook hook = installedHook.load()) hook(step);
}

}  // namespace sys
