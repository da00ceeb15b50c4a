#include "platform/console/console.h"

#include <unistd.h>

#include <atomic>
#include <iostream>
#include <mutex>

namespace console {
namespace {

std::mutex outputMutex;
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

void setColourEnabled(bool enabled) { colourMode.store(enabled ? 1 : 0); }
void resetColourDetection() { colourMode.store(-1); }

Line::~Line() {
  const bool coloured = attribute_ != Normal && colourEnabled();
  std::lock_guard<std::mutex> lock(outputMutex);
  if (coloured) std::cout << ansiSequence(attribute_);
  std::cout << text_.str();
  if (coloured) std::cout << ansiSequence(Normal);
  std::cout << '\n' << std::flush;
}

}  // namespace console
