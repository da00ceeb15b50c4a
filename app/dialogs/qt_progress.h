#pragma once
// The progress interface shown on a progress bar of the windows. Steps from
// another thread reach the bar through its event queue; a bar that is gone
// is left alone.
#include <QPointer>
#include <QProgressBar>

#include "platform/ui/progress.h"

namespace QZR {

class QtProgress final : public ui::Progress {
 public:
  explicit QtProgress(QProgressBar* bar) : bar_(bar) {}
  void setMaximum(int maximum) override;
  // One unit further, from the bar's minimum when it shows no progress yet.
  void step() override;

 private:
  QPointer<QProgressBar> bar_;
};

}  // namespace QZR
