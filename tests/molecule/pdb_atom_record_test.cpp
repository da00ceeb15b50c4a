/*
 * Checks the reading of numbers and atom lines from the fixed columns of a PDB file. A line is
 * read in one of two ways: the strict reader refuses bad coordinates and names the problem, while
 * the reader for stored lines takes them as 0 and keeps the rest. Record positions are in scene
 * units, ten times the file's Ångström.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "molecule/pdb_atom_record.h"
#include "molecule/pdb_line.h"

namespace {

// Numbers of fixed columns read as stream reading reads them: a leading
// '+' is a sign, nothing else may stand around the number.
TEST(PdbNumber, ReadsSignedDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"  +1.000", 1.0}, {"+10.0", 10.0}, {"-2.5", -2.5}, {" 1e2 ", 100.0}, {"+.5", 0.5},
      {"+", std::nullopt}, {"+-1", std::nullopt}, {"++1", std::nullopt}, {"+ 1", std::nullopt},
      {"1.0x", std::nullopt}, {"", std::nullopt}, {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    // No case reads as -99, so a success that wrote nothing would fail the comparison below.
    double value = -99.0;
    EXPECT_EQ(pdb::readNumber(c.text, value), c.value.has_value()) << c.text;
    if (c.value) EXPECT_EQ(value, *c.value) << c.text;
  }
}

std::string caLine(const char* x) {
  // The text before x is 30 characters long and x must fill the 8 of its field, or y and z move
  // out of their columns. The B factor's sign touches the occupancy before it, so only the columns
  // separate them.
  return std::string("ATOM      2  CA  SER B  11    ") + x + "   5.000   6.000  1.00+10.00           C  ";
}

TEST(PdbAtomRecord, CoordinatesOutsideTheColumnsRangeRefuseTheLine) {
  struct Case {
    const char* x;
    pdb::AtomLineProblem problem;
  };
  const Case cases[] = {
      {"  +1.000", pdb::AtomLineProblem::None},
      {"99999999", pdb::AtomLineProblem::None},
      {"-9999999", pdb::AtomLineProblem::None},
      {"    3e38", pdb::AtomLineProblem::CoordinatesOutOfRange},
      {"  -1e300", pdb::AtomLineProblem::CoordinatesOutOfRange},
      {"   1e400", pdb::AtomLineProblem::CoordinatesNotNumbers},
  };
  for (const Case& c : cases) {
    // Set by the reader on success as well, where it is None.
    pdb::AtomLineProblem problem;
    const std::optional<pdb::AtomRecord> record = pdb::readAtomRecord(caLine(c.x), problem);
    EXPECT_EQ(problem, c.problem) << c.x;
    EXPECT_EQ(record.has_value(), c.problem == pdb::AtomLineProblem::None) << c.x;
  }
  pdb::AtomLineProblem problem;
  const std::optional<pdb::AtomRecord> signed_ = pdb::readAtomRecord(caLine("  +1.000"), problem);
  ASSERT_TRUE(signed_);
  EXPECT_EQ(signed_->x, 1.0);
  // 1.0 Å becomes 10 scene units.
  EXPECT_EQ(signed_->position.x, 10.0f);
  double bFactor = 0.0;
  EXPECT_TRUE(pdb::readNumber(signed_->bFactorText, bFactor));
  EXPECT_EQ(bFactor, 10.0);
}

// Stored lines count every field that does not read as 0, the line kept.
TEST(PdbAtomRecord, StoredLineReadsUnusableCoordinatesAsZero) {
  const pdb::AtomRecord far = pdb::readStoredAtomRecord(caLine("    3e38"));
  EXPECT_EQ(far.x, 0.0);
  EXPECT_EQ(far.position.x, 0.0f);
  EXPECT_EQ(far.position.y, 50.0f);
  EXPECT_TRUE(far.isCAlpha);
  // The line ends with column 38, just after x, so y is missing and reads as 0.
  const pdb::AtomRecord cut = pdb::readStoredAtomRecord("ATOM      2  CA  SER B  11       4.000");
  EXPECT_EQ(cut.position.x, 40.0f);
  EXPECT_EQ(cut.position.y, 0.0f);
  EXPECT_EQ(cut.resName, "SER");
}

}  // namespace
