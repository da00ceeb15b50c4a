/*
 * Translates the bar-separated filter text into Qt name filters and applies them to a file dialog.
 */
#include "app/dialogs/file_filter.h"

#include <QFileDialog>

namespace QZR {

QStringList toNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList nameFilters;
  // Parts are taken in pairs of text and pattern; a last text without a pattern is ignored, so
  // "A|*.a|B" gives one filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    nameFilters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return nameFilters;
}

void applyFilter(QFileDialog& dialog, const QString& filter, int filterIndex) {
  const QStringList nameFilters = toNameFilters(filter);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setNameFilters(nameFilters);
  // With no filters there is no first entry to fall back on below.
  if (nameFilters.isEmpty()) return;
  const bool inRange = filterIndex >= 1 && filterIndex <= nameFilters.size();
  dialog.selectNameFilter(nameFilters[inRange ? filterIndex - 1 : 0]);
}

}  // namespace QZR
