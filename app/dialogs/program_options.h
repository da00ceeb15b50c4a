#pragma once
// Asks what the program is mainly used for: elastic network exploration (1)
// or surface exploration, VESK (2). It has no close box and can be left
// only by choosing. Nothing in the program shows it yet.
#include <QDialog>

class QPushButton;

namespace QZR {

class ProgramOptions : public QDialog {
  Q_OBJECT

 public:
  explicit ProgramOptions(QWidget* parent = nullptr);

  // -1 before the first choice.
  int getMyLoadMode() const { return myLoadMode; }

  // Escape and the window manager's close do not end the choice.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void loadXRK_Click();
  void loadVesk_Click();

 private:
  int myLoadMode = -1;
  QPushButton* loadXRK;
  QPushButton* loadVesk;
};

}  // namespace QZR
