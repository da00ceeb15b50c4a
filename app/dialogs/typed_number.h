#pragma once
// Numbers typed into dialogs are read in the user's own number format: the
// locale's decimal separator, its group separator accepted and ignored, white
// space allowed around the number. A failure prints its console line and
// gives nothing, so the caller keeps its previous value.
#include <QString>
#include <optional>

namespace QZR {

// A finite double; "not a number" counts as unformatted, infinities and
// values beyond the double range as overflow.
std::optional<double> convertTypedNumber(const QString& text);

// As convertTypedNumber, and the value must also fit a float.
std::optional<float> convertTypedFloat(const QString& text);

}  // namespace QZR
