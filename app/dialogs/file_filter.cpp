/*
 * Turns filter strings into Qt name filters, selects one of them on a dialog, and keeps a save
 * dialog's default suffix in step with the selected filter; addFilterSuffix reads that selection,
 * so it belongs after applyFilter.
 */
#include "app/dialogs/file_filter.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace QZR {

namespace {

// The first pattern's extension, when it is a plain one.
QString extensionOf(const QString& nameFilter) {
  // "(*.hdv *.ppy)" gives "hdv"; "(*.*)" does not match, and the empty result means no suffix is
  // added.
  static const QRegularExpression firstPattern(QStringLiteral(R"(\(\*\.(\w+)[ )])"));
  const QRegularExpressionMatch match = firstPattern.match(nameFilter);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QStringList toNameFilters(const QString& filter) {
  static const QRegularExpression shownList(QStringLiteral(R"(\s*\([^()]*\)\s*$)"));
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList nameFilters;
  // Text and patterns go in pairs, so a last text without patterns is dropped, and an empty filter
  // gives an empty list.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString text = QString(parts[i]).remove(shownList);
    nameFilters << text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return nameFilters;
}

void applyFilter(QFileDialog& dialog, const QString& filter, int filterIndex) {
  const QStringList nameFilters = toNameFilters(filter);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setNameFilters(nameFilters);
  if (nameFilters.isEmpty()) return;
  const bool inRange = filterIndex >= 1 && filterIndex <= nameFilters.size();
  dialog.selectNameFilter(nameFilters[inRange ? filterIndex - 1 : 0]);
}

void addFilterSuffix(QFileDialog& dialog) {
  // filterSelected reports only later changes, so the filter selected now is handled here.
  dialog.setDefaultSuffix(extensionOf(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& nameFilter) { dialog.setDefaultSuffix(extensionOf(nameFilter)); });
}

}  // namespace QZR
