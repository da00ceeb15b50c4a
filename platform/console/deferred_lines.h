#pragma once
// Console lines from a thread that must neither wait for the console nor
// allocate (the servo tick): the text is formatted into one of a fixed number
// of preallocated slots and written out later by a thread that may print.
// A line that finds every slot taken is counted and dropped, never waited for.
namespace console {

constexpr int kDeferredLineLength = 160;
constexpr int kDeferredLines = 64;

// printf-style; the line is cut at kDeferredLineLength characters.
void defer(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the queued lines, oldest first, as normal console lines, and a line
// saying how many were dropped if any were. For threads that may print.
void flushDeferred();

}  // namespace console
