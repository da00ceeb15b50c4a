#pragma once
// A modal window that the user leaves only through its own buttons: it has
// no close box, ignores a request to close from the window manager and does
// nothing on Escape. Its buttons end it with done(). It opens centred on the
// screen, shrunk where needed so that the whole window (and so its buttons)
// stays on the screen.
#include <QDialog>

namespace QZR {

class ButtonClosedDialog : public QDialog {
  Q_OBJECT

 public:
  void reject() override {}

 protected:
  ButtonClosedDialog(QWidget* parent, Qt::WindowFlags flags);

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace QZR
