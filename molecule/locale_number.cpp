/*
 * Turns a number in a locale's format into a double in two steps: toCSyntax() checks the text and
 * rewrites it with '.' as decimal point and no group separators, then strtod_l() converts the
 * result under a fixed C numeric locale. The global locale of the process therefore has no
 * influence on the conversion. Because the first step accepts plain decimals only, forms that
 * strtod would take, such as "inf" or hexadecimal, come back as NotANumber.
 */
#include "molecule/locale_number.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Rewrites the text in the C number syntax, or returns false when it is not a
// plain decimal number in the locale's format.
bool toCSyntax(std::string_view text, const std::numpunct<char>& format, std::string& out) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  const char decimal = format.decimal_point();
  const char group = format.thousands_sep();
  // A blank group separator is not accepted, so "1 234" is refused in such a locale.
  const bool groupsAllowed = group != '\0' && group != decimal && !isBlank(group);

  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
  std::size_t digits = 0;
  // Separators are dropped wherever they follow a digit, without checking group sizes: with ','
  // both "1,234" and "12,34" give 1234.
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      out += text[i];
      ++digits;
    } else if (!(groupsAllowed && text[i] == group && digits > 0)) {
      break;
    }
  }
  if (i < text.size() && text[i] == decimal) {
    out += '.';
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) out += text[i];
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    std::size_t exponentDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits) out += text[i];
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

locale_t cNumericLocale() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

const std::locale& userLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

NumberReading readLocaleNumber(std::string_view text, double& value, const std::locale& locale) {
  std::string plain;
  if (!toCSyntax(text, std::use_facet<std::numpunct<char>>(locale), plain))
    return NumberReading::NotANumber;
  // strtod_l sets errno on failure but never clears it; ERANGE can also mark underflow, hence the
  // isinf test.
  errno = 0;
  const double parsed = strtod_l(plain.c_str(), nullptr, cNumericLocale());
  if (errno == ERANGE && std::isinf(parsed)) return NumberReading::Overflow;
  value = parsed;
  return NumberReading::Number;
}
