#pragma once
// Every file and folder dialog of the program is run through here. A test,
// or the scripted run of the whole program, installs an answerer that is
// given the dialog as the program set it up (caption, mode, filters, folder)
// and answers in its place; a live dialog lists its folder in the background
// and cannot be answered reliably from outside.
#include <QStringList>
#include <functional>
#include <optional>

class QFileDialog;

namespace QZR {

// The chosen paths, or nothing when the dialog was cancelled.
using FileAnswerer = std::function<std::optional<QStringList>(QFileDialog&)>;

// Installs an answerer; an empty one restores the live dialogs.
void setFileAnswerer(FileAnswerer answerer);

// Writes the dialog's title at its top as well: without a window manager a
// title is never drawn.
void showTitleInside(QFileDialog& dialog);

// Shows the dialog as Qt's own, not the desktop's (or asks the answerer); the
// chosen paths, never an empty list, or nothing when the user cancelled.
std::optional<QStringList> runFileDialog(QFileDialog& dialog);

}  // namespace QZR
