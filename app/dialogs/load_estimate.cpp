/*
 * Works out how long the normal mode analysis of a network will take and how much memory it needs,
 * and words both for the user. Nothing here measures the computer: its speed and available memory
 * come from the caller.
 */
#include "app/dialogs/load_estimate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace QZR {
namespace {

constexpr int kMatrices = 3;

// One decimal in the largest unit the size reaches.
QString sizeText(std::uint64_t bytes) {
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
  double size = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  // 216000000 bytes become 210937.5 KB, then "206.0 MB"; the bound on unit keeps sizes beyond 1024
  // TB in TB.
  for (; size >= 1024.0 && unit + 1 < std::size(kUnits); ++unit) size /= 1024.0;
  return QString::number(size, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

// Whole hours and minutes can exceed any integer type for absurd node
// counts, so they stay doubles and are printed without decimals.
QString wholeNumber(double value) { return QString::number(value, 'f', 0); }

}  // namespace

double estimatedSeconds(int nodes, const AnalysisSpeed& speed) {
  // The lower bound of 1 prevents a division by zero. With 2 s for 100 nodes and exponent 3, 200
  // nodes take 2 x 2^3 = 16 s.
  const double ratio = static_cast<double>(nodes) / std::max(speed.nodes, 1);
  const double seconds = speed.seconds * std::pow(ratio, speed.exponent);
  return std::nearbyint(seconds * 10.0) / 10.0;
}

QString estimateText(double seconds) {
  const double hours = std::trunc(seconds / 3600.0);
  // 3725 s is 1 hour and, from the remaining 125 s, 2 mins; the seconds left over are dropped.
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

std::uint64_t analysisMemoryBytes(int nodes) {
  // Widened before the multiplication, so 3N cannot overflow an int; a negative count becomes 0.
  // 1000 nodes need 3 x 3000 x 3000 x 8 = 216000000 bytes.
  const std::uint64_t size = 3 * static_cast<std::uint64_t>(nodes > 0 ? nodes : 0);
  return kMatrices * size * size * sizeof(double);
}

QString memoryText(int nodes, std::uint64_t available) {
  const std::uint64_t needed = analysisMemoryBytes(nodes);
  const QString size = QString::number(3 * static_cast<std::int64_t>(nodes));
  QString text = QStringLiteral("Memory needed: %1 (three %2 x %2 matrices); available: %3.")
                     .arg(sizeText(needed), size, sizeText(available));
  // An exact fit counts as enough.
  if (needed > available)
    text += QStringLiteral("\nThere is not enough memory for the normal mode analysis of %1 nodes.").arg(nodes);
  return text;
}

}  // namespace QZR
