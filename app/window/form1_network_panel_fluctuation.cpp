// The number of modes selected and the share of the structure's total
// fluctuation they carry, in the labels of "Select Modes".
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "app/window/form1.h"
#include "app/window/general_number.h"
#include "molecule/sim_state.h"
#include "network/model/load_result.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

const QString kModesSelected = QStringLiteral("Amount of Modes Selected:  ");

// A network with no fluctuation at all (no modes yet, or none of any
// stiffness) has no shares: each counts as none rather than as 0 / 0.
double percentOf(double part, double total) {
  const double percent = part * 100.0 / total;
  return std::isfinite(percent) ? percent : 0.0;
}

}  // namespace

void Form1::calculatePercentageDeformation(int n) {
  if (OpenGL->getXRK_loadMode() == LoadResultResponseMatrix && simMode == SimModeMaximum) {
    flucPerc = "100";
  } else if (simMode == SimModeMaximum || simMode == SimModeSlider) {
    flucPerc = generalNumber(roundHalfEven(percentOf(OpenGL->getRM(n), OpenGL->getRTotal()), 1)).toStdString();
    const int shown = simMode == SimModeMaximum ? originalMaxModes : modeSlider->sliderPosition();
    currentModesSelectedLabel->setText(kModesSelected + QString::number(shown));
  } else {
    console::line() << "buttons";
    int count = 0;
    double sum = 0.0;
    for (int i = 0; i < static_cast<int>(modeArray.size()); ++i) {
      if (!modeArray[i]->isChecked()) continue;
      ++count;
      const double single = OpenGL->getRMSingle(i);
      const double total = OpenGL->getRTotal();
      console::line() << "RM: " << single << " Rtotal: " << total;
      sum += percentOf(single, total);
    }
    currentModesSelectedLabel->setText(kModesSelected + QString::number(count));
    flucPerc = generalNumber(roundHalfEven(sum, 1)).toStdString();
  }
  flucPercLabel->setText(QStringLiteral("Fluctation Percentage: ") + QString::fromStdString(flucPerc) +
                         QStringLiteral("%"));
}

}  // namespace QZR
