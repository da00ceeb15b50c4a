/*
 * Refuses every close event and places the window on the screen just before it shows, so only
 * done() or accept() ends it.
 */
#include "app/dialogs/button_closed_dialog.h"

#include <QCloseEvent>

#include "app/dialogs/screen_placement.h"

namespace QZR {

ButtonClosedDialog::ButtonClosedDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void ButtonClosedDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void ButtonClosedDialog::showEvent(QShowEvent* event) {
  placeCentredOnScreen(*this);
  QDialog::showEvent(event);
}

}  // namespace QZR
