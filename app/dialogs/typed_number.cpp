#include "app/dialogs/typed_number.h"

#include <QLocale>
#include <cmath>

#include "platform/console/console.h"

namespace QZR {
namespace {

void reportUnformatted() { console::line() << "The String* is not formatted as a float."; }
void reportOverflow() { console::line() << "The conversion from String*-to-float overflowed."; }

}  // namespace

std::optional<double> convertTypedNumber(const QString& text) {
  bool ok = false;
  const double value = QLocale::system().toDouble(text, &ok);
  // Qt flags a value beyond the double range as a failure with an infinite
  // result; a typed "inf" parses but is no more usable.
  if (std::isinf(value)) {
    reportOverflow();
    return std::nullopt;
  }
  if (!ok || std::isnan(value)) {
    reportUnformatted();
    return std::nullopt;
  }
  return value;
}

std::optional<float> convertTypedFloat(const QString& text) {
  const std::optional<double> value = convertTypedNumber(text);
  if (!value) return std::nullopt;
  const float narrowed = static_cast<float>(*value);
  if (std::isinf(narrowed)) {
    reportOverflow();
    return std::nullopt;
  }
  return narrowed;
}

}  // namespace QZR
