/*
 * Asks for a code in one text box and hands back whatever the box holds. The owner may call
 * offerCode() before showing it and reads getPDBCode() afterwards; nothing is stored in between.
 */
#include "app/dialogs/enter_pdb_code_form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/marshal_string.h"

namespace QZR {

// The text box starts without a parent; adding it to the frame's layout gives it one, which then
// deletes it.
EnterPDBCodeForm::EnterPDBCodeForm(QWidget* parent)
    : QDialog(parent), pdbTextBox(new QLineEdit), enterData(new QPushButton(QStringLiteral("Enter"), this)) {
  setWindowTitle(QStringLiteral("File Data Warning"));
  pdbTextBox->setObjectName(QStringLiteral("pdbTextBox"));
  enterData->setObjectName(QStringLiteral("enterData"));

  auto* frame = new QGroupBox(QStringLiteral("Unable to determine PDB Code from file..."), this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(new QLabel(QStringLiteral("Please Enter PDB code for current protein"), frame));
  frameLayout->addWidget(pdbTextBox);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(enterData);

  connect(enterData, &QPushButton::clicked, this, &EnterPDBCodeForm::enterData_Click);
}

// Selected as a whole, so that the first key typed replaces the offer.
void EnterPDBCodeForm::offerCode(const QString& code) {
  pdbTextBox->setText(code);
  pdbTextBox->selectAll();
}

// Also returns the text when the dialog was closed without "Enter", so the dialog's result tells
// whether it was confirmed.
std::string EnterPDBCodeForm::getPDBCode() const {
  std::string code;
  MarshalString(pdbTextBox->text(), code);
  return code;
}

void EnterPDBCodeForm::enterData_Click() {
  if (!pdbTextBox->text().isEmpty()) accept();
}

}  // namespace QZR
