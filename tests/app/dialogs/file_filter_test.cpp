/*
 * Checks how a filter string of text and pattern pairs, separated by bars, becomes Qt name filters
 * and how a one-based index then selects one of them in a file dialog.
 */
#include "app/dialogs/file_filter.h"

#include <gtest/gtest.h>

#include <QFileDialog>

namespace {

struct FilterCase {
  const char* name;
  QString filter;
  int index;
  QStringList nameFilters;
  QString selected;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FileFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, PairsBecomeNameFiltersAndTheIndexCountsFromOne) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(QZR::toNameFilters(c.filter), c.nameFilters);
  QFileDialog dialog;
  // Keeps the dialog in Qt's own widgets, so the result does not depend on the platform's file
  // dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QZR::applyFilter(dialog, c.filter, c.index);
  EXPECT_EQ(dialog.selectedNameFilter(), c.selected);
  // With this flag unset, names match the patterns whatever their case.
  EXPECT_FALSE(dialog.filter() & QDir::CaseSensitive);
}

const QString kText = "txt files (*.txt)|*.txt|All files (*.*)|*.*";
const QString kPdb = "PDB files (*.pdb)|*.pdb";

// An index outside the list selects the first filter: 0, 2 and 3 all do so where there is a single
// pair. Patterns come from the part after the bar, with semicolons turned into spaces, and
// patterns already in the text are not repeated.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    testing::Values(
        FilterCase{
            "SecondOfTwo", kText, 2, {"txt files (*.txt)", "All files (*.*)"}, "All files (*.*)"},
        FilterCase{"FirstOfTwo",
                   kText,
                   1,
                   {"txt files (*.txt)", "All files (*.*)"},
                   "txt files (*.txt)"},
        FilterCase{"PastTheLastIsTheFirst", kPdb, 2, {"PDB files (*.pdb)"}, "PDB files (*.pdb)"},
        FilterCase{"ZeroIsTheFirst", kPdb, 0, {"PDB files (*.pdb)"}, "PDB files (*.pdb)"},
        FilterCase{"TextWithoutItsPatterns", "Anything|*.any", 1, {"Anything (*.any)"}, "Anything (*.any)"},
        FilterCase{"SeveralPatterns",
                   "Corvane files(*.hdv;*.ppy)|*.hdv;*.ppy",
                   3,
                   {"Corvane files (*.hdv *.ppy)"},
                   "Corvane files (*.hdv *.ppy)"}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

}  // namespace
