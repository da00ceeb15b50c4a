#include "app/dialogs/load_estimate.h"

#include <algorithm>
#include <cmath>

namespace QZR {
namespace {

// Whole hours and minutes can exceed any integer type for absurd node
// counts, so they stay doubles and are printed without decimals.
QString wholeNumber(double value) { return QString::number(value, 'f', 0); }

}  // namespace

double estimatedSeconds(int nodes, const AnalysisSpeed& speed) {
  const double ratio = static_cast<double>(nodes) / std::max(speed.nodes, 1);
  const double seconds = speed.seconds * std::pow(ratio, speed.exponent);
  return std::nearbyint(seconds * 10.0) / 10.0;
}

QString estimateText(double seconds) {
  const double hours = std::trunc(seconds / 3600.0);
  const double minutes = std::trunc((seconds - hours * 3600.0) / 60.0);
  if (hours > 0) {
    return QStringLiteral("Large molecule detected, normal mode analysis expected to take approximately: ") +
           wholeNumber(hours) + QStringLiteral(" hours and ") + wholeNumber(minutes) + QStringLiteral(" mins");
  }
  if (minutes > 0) {
    return QStringLiteral("Medium size molecule detected, normal mode analysis expected to take approximately: ") +
           wholeNumber(minutes) + QStringLiteral(" mins");
  }
  return QStringLiteral("Small molecule detected, normal mode analysis expected to take less than a minute");
}

}  // namespace QZR
