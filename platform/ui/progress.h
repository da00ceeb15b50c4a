#pragma once
// A progress bar that long computations below the windows step. The
// application installs the main window's bar; by default nothing is shown.

namespace ui {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setMaximum(int maximum) = 0;
  virtual void step() = 0;
};

// The installed progress bar; never null.
Progress& progress();
// Installs a bar (the caller keeps ownership); null restores the silent one.
void setProgress(Progress* progress);

}  // namespace ui
