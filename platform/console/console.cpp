/*
 * Turns each finished Line into a single write to the installed sink, with colour sequences round
 * it when colours are on. The sink pointer is shared by all threads under one mutex, muting is
 * kept per thread, and the colour mode is an atomic settled on first need.
 */
#include "platform/console/console.h"

#include <unistd.h>

#include <atomic>
#include <iostream>
#include <mutex>
#include <string>

namespace console {
namespace {

class StandardOutput : public Sink {
 public:
  void write(std::string_view text) override { std::cout << text << std::flush; }
};

StandardOutput standardOutput;
std::mutex outputMutex;
Sink* installedSink = &standardOutput;  // guarded by outputMutex
thread_local bool threadMuted = false;
// -1: decide from isatty on first use.
std::atomic<int> colourMode{-1};

bool colourEnabled() {
  int mode = colourMode.load();
  if (mode < 0) {
    mode = isatty(STDOUT_FILENO) ? 1 : 0;
    colourMode.store(mode);
  }
  return mode == 1;
}

}  // namespace

std::string_view ansiSequence(int attribute) {
  switch (attribute) {
    case Normal: return "\033[0m";
    case Success: return "\033[92m";
    case Announcement: return "\033[96m";
    case CheckResult: return "\033[93m";
    case Warning: return "\033[91;47m";
    default: return {};
  }
}

void setSink(Sink* sink) {
  std::lock_guard<std::mutex> lock(outputMutex);
  // Null falls back to the static standardOutput, so installedSink is never null.
  installedSink = sink != nullptr ? sink : &standardOutput;
}

// Saving the former state lets these objects nest: when an inner one ends, the thread stays muted
// until the outer one ends.
MutedThread::MutedThread() : before_(threadMuted) { threadMuted = true; }
MutedThread::~MutedThread() { threadMuted = before_; }

void setColourEnabled(bool enabled) { colourMode.store(enabled ? 1 : 0); }
void resetColourDetection() { colourMode.store(-1); }

Line::~Line() {
  if (threadMuted) return;
  const bool coloured = attribute_ != Normal && colourEnabled();
  std::string whole;
  if (coloured) whole += ansiSequence(attribute_);
  whole += text_.str();
  if (coloured) whole += ansiSequence(Normal);
  whole += '\n';
  // Locked only once the text is complete, so formatting in one thread doesn't hold up the others.
  std::lock_guard<std::mutex> lock(outputMutex);
  installedSink->write(whole);
}

}  // namespace console
