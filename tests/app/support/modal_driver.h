#pragma once
// Drives a modal dialog from inside its own event loop: the action runs on
// the first modal widget shown after the call. An action that leaves the
// dialog open fails the test and the dialog is closed, so no test hangs.
#include <QString>
#include <QWidget>
#include <functional>

namespace testqt {

void whenModalShown(std::function<void(QWidget*)> action);

// Replaces the content of a line edit (or spin box) as a user would type it.
void retype(QWidget* box, const QString& text);

}  // namespace testqt
