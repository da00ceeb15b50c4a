#pragma once
// One-line diagnostics, on standard output unless a sink is installed. A line
// is collected by a Line object and written whole when it goes out of scope,
// so lines from the UI, simulation and servo threads never interleave.
#include <sstream>
#include <string_view>

namespace console {

// Text attributes of the diagnostics: set before a coloured line, Normal after.
enum Attribute : int {
  Normal = 15,
  Success = 10,
  Announcement = 11,
  CheckResult = 14,
  Warning = 252,
};

class Line {
 public:
  explicit Line(int attribute = Normal) : attribute_(attribute) {}
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  ~Line();

  template <typename T>
  Line& operator<<(const T& value) {
    text_ << value;
    return *this;
  }

 private:
  int attribute_;
  std::ostringstream text_;
};

inline Line line(int attribute = Normal) { return Line(attribute); }

// The ANSI sequence that stands for an attribute; empty for attributes
// without one.
std::string_view ansiSequence(int attribute);

// Where the finished lines go. write gets one whole line, colour sequences
// and line end included, and is called by one thread at a time.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(std::string_view text) = 0;
};

// Installs a sink in place of standard output; null restores it. The caller
// keeps ownership.
void setSink(Sink* sink);

// While one lives, the lines of its thread are dropped: work done only to be
// timed says nothing to the user.
class MutedThread {
 public:
  MutedThread();
  ~MutedThread();
  MutedThread(const MutedThread&) = delete;
  MutedThread& operator=(const MutedThread&) = delete;

 private:
  bool before_;
};

// Colours are written only when standard output is a terminal; tests may
// force either way.
void setColourEnabled(bool enabled);
void resetColourDetection();

}  // namespace console
