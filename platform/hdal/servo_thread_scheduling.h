#pragma once
// The servo thread asks for real-time scheduling at a modest priority, so
// that no thread of normal priority delays a tick, and locks its stack in
// memory. Each refusal is said once per run on the console; the loop then
// ticks as scheduled normally.
namespace hdal {

// Above every thread of normal priority, below the kernel's own interrupt
// threads (50).
inline constexpr int kServoPriority = 10;

// Called by the thread that runs the ticks, before the first.
void prepareServoThread();

}  // namespace hdal
