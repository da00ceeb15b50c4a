#pragma once
// File dialogs take their filters in the form "Text|pattern|Text|pattern",
// patterns separated by ';', and a 1-based filter index. An index outside the
// list selects the first filter, so single-filter dialogs may pass 2 or 3.
#include <QString>
#include <QStringList>

class QFileDialog;

namespace QZR {

// "PDB files (*.pdb)|*.pdb" -> {"PDB files (*.pdb)"}: the patterns, in the
// form Qt matches, follow the text in place of the list the text shows
// itself ("Corvane files(*.hdv;*.ppy)|*.hdv;*.ppy" -> "Corvane files (*.hdv
// *.ppy)").
QStringList toNameFilters(const QString& filter);

// Sets the filters and selects the one at the 1-based index; matching
// ignores case.
void applyFilter(QFileDialog& dialog, const QString& filter, int filterIndex);

// A save dialog adds the selected filter's extension ("*.pdb" -> "pdb") to
// a name typed without one, before it asks about replacing a file.
void addFilterSuffix(QFileDialog& dialog);

}  // namespace QZR
