#pragma once
// Numbers typed or saved by the user are written in the user's regional
// format: its decimal separator, optionally its group separator in the
// integer part, white space around. Only plain decimal numbers are read.
#include <locale>
#include <string_view>

enum class NumberReading { Number, NotANumber, Overflow };

// The locale of the user's environment, or the classic one when the
// environment names a locale that is not installed.
const std::locale& userLocale();

// Reads the whole text; value is written only for NumberReading::Number.
// Numbers too small for a double read as the nearest double (possibly 0).
NumberReading readLocaleNumber(std::string_view text, double& value,
                               const std::locale& locale = userLocale());
