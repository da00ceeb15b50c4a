/*
 * Checks the reading of a whole text as one number under a given locale. Each case names a text, a
 * locale and the expected outcome, and one parameterised test runs them all. The outcome is a
 * number, an overflow or not a number, and the output value is touched only for a number.
 */
#include "molecule/locale_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A regional format with a decimal comma and dot groups, as in German.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 stands for groups of three digits. The digit '3' would mean groups
  // of 51 in ASCII.
  std::string do_grouping() const override { return "\3"; }
};

const std::locale& commaLocale() {
  // The locale takes ownership of the facet and deletes it with its last user, so the new needs no
  // delete.
  static const std::locale locale(std::locale::classic(), new CommaDecimal);
  return locale;
}

// The value counts only when the reading is Number, and is a filler otherwise.
struct ReadCase {
  std::string text;
  bool comma;
  NumberReading reading;
  double value;
};

class LocaleNumberRead : public testing::TestWithParam<ReadCase> {};

TEST_P(LocaleNumberRead, ReadsWholeTextInTheLocaleFormat) {
  const ReadCase& c = GetParam();
  // No case reads as -123, so finding it afterwards proves that nothing was written.
  double value = -123.0;
  EXPECT_EQ(readLocaleNumber(c.text, value, c.comma ? commaLocale() : std::locale::classic()),
            c.reading);
  if (c.reading == NumberReading::Number)
    EXPECT_EQ(value, c.value);
  else
    EXPECT_EQ(value, -123.0) << "the value is written only for a number";
}

// Under the comma locale the dot only separates groups, and their size is not enforced: "1.5"
// reads as 15. A second decimal comma, as in "2,5,1", spoils the whole text. Too small is not an
// error, so 1e-400 reads as 0, while 1e400 is an overflow whatever its sign. Blanks and line ends
// around the number are accepted, but anything else after it is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleNumberRead,
    testing::Values(ReadCase{"1.5", false, NumberReading::Number, 1.5},
                    ReadCase{" \t-2.25e1\r\n", false, NumberReading::Number, -22.5},
                    ReadCase{"+7", false, NumberReading::Number, 7.0},
                    ReadCase{".5", false, NumberReading::Number, 0.5},
                    ReadCase{"1,5", true, NumberReading::Number, 1.5},
                    ReadCase{"1.234,5", true, NumberReading::Number, 1234.5},
                    ReadCase{"1.5", true, NumberReading::Number, 15.0},
                    ReadCase{"1e-400", false, NumberReading::Number, 0.0},
                    ReadCase{"1e400", false, NumberReading::Overflow, 0.0},
                    ReadCase{"-1e400", false, NumberReading::Overflow, 0.0},
                    ReadCase{"", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"abc", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"1.5abc", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"1 5", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"1e", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"nan", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"inf", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"0x10", false, NumberReading::NotANumber, 0.0},
                    ReadCase{"1,5", true, NumberReading::Number, 1.5},
                    ReadCase{"2,5,1", true, NumberReading::NotANumber, 0.0}));

}  // namespace
