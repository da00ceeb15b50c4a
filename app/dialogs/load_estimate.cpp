#include "app/dialogs/load_estimate.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/system/clock.h"

namespace QZR {
namespace {

constexpr int kFirstPass = 15000;
constexpr int kPassGrowth = 500;
constexpr double kShortestPass = 0.001;

constexpr int kMatrices = 3;

// One decimal in the largest unit the size reaches.
QString sizeText(std::uint64_t bytes) {
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
  double size = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  for (; size >= 1024.0 && unit + 1 < std::size(kUnits); ++unit) size /= 1024.0;
  return QString::number(size, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

// Whole hours and minutes can exceed any integer type for absurd node
// counts, so they stay doubles and are printed without decimals.
QString wholeNumber(double value) { return QString::number(value, 'f', 0); }

}  // namespace

int timedRandCalls() {
  int n = kFirstPass;
  const double frequency = static_cast<double>(sys::performanceFrequency());
  double elapsed = 0.0;
  do {
    const std::int64_t start = sys::performanceCounter();
    for (int i = 0; i < n; ++i) std::rand();
    const std::int64_t end = sys::performanceCounter();
    n += kPassGrowth;
    elapsed = static_cast<double>(end - start) / frequency;
  } while (elapsed < kShortestPass);
  return n;
}

double estimatedSeconds(int nodes, int randCalls) {
  const double size = 3.0 * nodes;
  const double seconds = size * size * size / (static_cast<double>(randCalls) * 1000.0);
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

std::uint64_t analysisMemoryBytes(int nodes) {
  const std::uint64_t size = 3 * static_cast<std::uint64_t>(nodes > 0 ? nodes : 0);
  return kMatrices * size * size * sizeof(double);
}

QString memoryText(int nodes, std::uint64_t available) {
  const std::uint64_t needed = analysisMemoryBytes(nodes);
  const QString size = QString::number(3 * static_cast<std::int64_t>(nodes));
  QString text = QStringLiteral("Memory needed: %1 (three %2 x %2 matrices); available: %3.")
                     .arg(sizeText(needed), size, sizeText(available));
  if (needed > available)
    text += QStringLiteral("\nThere is not enough memory for the normal mode analysis of %1 nodes.").arg(nodes);
  return text;
}

}  // namespace QZR
