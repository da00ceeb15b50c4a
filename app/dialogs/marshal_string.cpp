/*
 * Converts text to the local 8-bit encoding, replacing the output string's contents.
 */
#include "app/dialogs/marshal_string.h"

namespace QZR {

void MarshalString(const QString& text, std::string& out) { out = text.toLocal8Bit().toStdString(); }

}  // namespace QZR
