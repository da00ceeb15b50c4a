/*
 * Reads residue numbers from text, both for the bounds the user typed and for the molecule's own
 * list. Both paths go through readWholeNumber, so they accept the same spellings. They differ on
 * failure: a bad bound ends the reading with a console message, while a bad list entry is passed
 * over.
 */
#include "app/colouring/residue_range.h"

#include <algorithm>
#include <limits>

namespace QZR {
namespace {

enum class Reading { Number, NotANumber, Overflow };

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A whole number of 32 bits with blanks around it and one leading sign.
// The form is judged first: "99999999999x" is no number, not an overflow.
Reading readWholeNumber(const std::string& text, int& value) {
  std::string::size_type begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  const bool negative = begin < end && text[begin] == '-';
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) ++begin;
  // Nothing left after the blanks and the sign, as in "" or "-", is not a number either.
  if (begin == end || !std::all_of(text.begin() + begin, text.begin() + end, [](char c) { return c >= '0' && c <= '9'; }))
    return Reading::NotANumber;
  // The negative side reaches one further: 2147483648 is accepted after a minus sign but overflows
  // without one.
  const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                   : std::numeric_limits<int>::max();
  long long magnitude = 0;
  for (std::string::size_type i = begin; i < end; ++i) {
    magnitude = 10 * magnitude + (text[i] - '0');
    // Checking after each digit keeps the magnitude near ten times the limit at most, so the long
    // long itself cannot overflow however long the text is.
    if (magnitude > limit) return Reading::Overflow;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return Reading::Number;
}

}  // namespace

std::optional<ResidueRange> readResidueRange(const std::vector<std::string>& parts) {
  if (parts.size() < 2) return std::nullopt;
  ResidueRange range;
  int* bounds[2] = {&range.first, &range.last};
  for (int b = 0; b < 2; ++b) {
    int value = 0;
    const Reading reading = readWholeNumber(parts[b], value);
    if (reading == Reading::Overflow) {
      range.consoleLine = "The conversion from String*-to-float overflowed.";
      return range;
    }
    if (reading == Reading::NotANumber) {
      range.consoleLine = "The String* is not formatted as a float.";
      return range;
    }
    *bounds[b] = value;
  }
  range.consoleLine = "The String* as a float is: " + std::to_string(range.first) + " , " + std::to_string(range.last);
  return range;
}

std::optional<ResidueNumberSpan> residueNumberSpan(const std::vector<std::string>& residueNumbers) {
  std::optional<ResidueNumberSpan> span;
  for (const std::string& text : residueNumbers) {
    int number = 0;
    if (readWholeNumber(text, number) != Reading::Number) continue;
    // The first number read seeds both ends; starting from 0 would stretch a span of 5 to 120 down
    // to 0.
    if (!span) span = ResidueNumberSpan{number, number};
    span->lowest = std::min(span->lowest, number);
    span->highest = std::max(span->highest, number);
  }
  return span;
}

}  // namespace QZR
