#pragma once
// File dialogs take their filters in the form "Text|pattern|Text|pattern",
// patterns separated by ';', and a 1-based filter index. An index outside the
// list selects the first filter, so single-filter dialogs may pass 2 or 3.
#include <QString>
#include <QStringList>

class QFileDialog;

namespace QZR {

// "PDB files (*.pdb)|*.pdb" -> {"PDB files (*.pdb) (*.pdb)"}: the text is
// kept as shown and the patterns follow in the form Qt matches.
QStringList toNameFilters(const QString& filter);

// Sets the filters and selects the one at the 1-based index; matching
// ignores case.
void applyFilter(QFileDialog& dialog, const QString& filter, int filterIndex);

}  // namespace QZR
