/*
 * Keeps one atomic pointer to the current progress bar, initially a silent one, so callers can
 * step it without a null check.
 */
#include "platform/ui/progress.h"

#include <atomic>

namespace ui {
namespace {

class SilentProgress final : public Progress {
 public:
  void setMaximum(int) override {}
  void step() override {}
};

SilentProgress silentProgress;
std::atomic<Progress*> installed{&silentProgress};

}  // namespace

Progress& progress() { return *installed.load(); }
void setProgress(Progress* p) { installed.store(p ? p : &silentProgress); }

}  // namespace ui
