#include "app/dialogs/qt_progress.h"

#include <algorithm>

namespace QZR {

void QtProgress::setMaximum(int maximum) {
  QProgressBar* bar = bar_.data();
  if (!bar) return;
  QMetaObject::invokeMethod(bar, [bar, maximum] { bar->setMaximum(maximum); });
}

void QtProgress::step() {
  QProgressBar* bar = bar_.data();
  if (!bar) return;
  QMetaObject::invokeMethod(bar, [bar] {
    // A fresh or reset bar holds minimum - 1; the first step must show.
    const int from = std::max(bar->value(), bar->minimum());
    bar->setValue(std::min(from + 1, bar->maximum()));
  });
}

}  // namespace QZR
