#pragma once
// Asks for the elastic cutoff Rc in ångström. "Enter" closes the dialog only
// for 7 Å or more; the caller reads getRc() however the dialog was closed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace QZR {

class CutoffInput : public QDialog {
  Q_OBJECT

 public:
  explicit CutoffInput(QWidget* parent = nullptr);

  // The last value stored by "Enter", -1.0 when none was.
  float getRc() const { return Rc; }

 private slots:
  void loadFromCorv_Click();

 private:
  float Rc = -1.0f;
  QLineEdit* textBox1;
  QLabel* label4;
  QPushButton* loadFromCorv;
};

}  // namespace QZR
