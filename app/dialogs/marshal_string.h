#pragma once
// Text typed in the windows reaches the model as 8-bit strings in the
// system's code page; on Linux that is the locale's 8-bit encoding (UTF-8).
#include <QString>
#include <string>

namespace QZR {

void MarshalString(const QString& text, std::string& out);

}  // namespace QZR
