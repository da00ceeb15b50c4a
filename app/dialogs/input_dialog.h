#pragma once
// Asks for a length in ångström as text; "OK" (Enter) takes the text as
// typed, "Cancel" (Escape) leaves the value empty.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace MyNamespace {

class InputDialog : public QDialog {
  Q_OBJECT

 public:
  explicit InputDialog(QWidget* parent = nullptr);

  QString getValue() const { return value; }

 private slots:
  void buttonClick();

 private:
  QString value;
  QLineEdit* txtInput;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
};

}  // namespace MyNamespace
