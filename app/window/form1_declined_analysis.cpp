// The analysis declined in the load box: nothing has been computed, no
// thread runs for the molecule, and File > Open starts afresh.
#include <QLabel>
#include <QProgressBar>

#include "app/window/form1.h"
#include "platform/console/console.h"

namespace QZR {

bool Form1::declineAnalysis() {
  console::line() << "normal mode analysis declined";
  XRKcalcProgBar->setVisible(false);
  renderingXRK = false;
  loadMode = DataModeCancel;
  infoText->setText(startText());
  setOpenCommandsEnabled(true);
  return false;
}

}  // namespace QZR
