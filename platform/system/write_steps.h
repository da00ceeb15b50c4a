#pragma once
// The moments at which a file replacement has finished one of its steps.
// A test that kills its own process at each of them in turn sees what every
// moment of a replacement leaves on disk; nothing else installs a hook.
namespace sys {

using WriteStepHook = void (*)(const char* step);

// Null removes the hook.
void setWriteStepHook(WriteStepHook hook);

// Called by the writers after each step.
void writeStepDone(const char* step);

}  // namespace sys
