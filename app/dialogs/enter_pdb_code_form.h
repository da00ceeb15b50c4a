#pragma once
// Asks for the molecule's PDB code when the file gives none. "Enter" closes
// the dialog only when something was typed.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace QZR {

class EnterPDBCodeForm : public QDialog {
  Q_OBJECT

 public:
  explicit EnterPDBCodeForm(QWidget* parent = nullptr);

  // The answer offered in the text box, to be taken or typed over.
  void offerCode(const QString& code);

  // The text box's current content as an 8-bit string.
  std::string getPDBCode() const;

 private slots:
  void enterData_Click();

 private:
  QLineEdit* pdbTextBox;
  QPushButton* enterData;
};

}  // namespace QZR
