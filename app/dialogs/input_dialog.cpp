/*
 * Builds a one-line text prompt and keeps what was typed for the caller. OK copies the field into
 * the stored value and accepts, while Cancel rejects without touching that value.
 */
#include "app/dialogs/input_dialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/system/paths.h"

namespace MyNamespace {

InputDialog::InputDialog(QWidget* parent)
    : QDialog(parent),
      txtInput(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Enter value for R"));
  // Without a readable icon file the window keeps the application's icon.
  const QIcon icon(QString::fromStdString(sys::resourcePath("Icons/simple mol.ico").string()));
  if (!icon.isNull()) setWindowIcon(icon);
  txtInput->setObjectName(QStringLiteral("txtInput"));
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Enter presses OK; Escape rejects the dialog as Cancel does.
  cmdOK->setDefault(true);
  // Push buttons in a dialog are auto-default unless told otherwise, and Cancel would then take
  // Enter whenever it had the focus.
  cmdCancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Please Input in Å:"), this));
  layout->addWidget(txtInput);
  layout->addLayout(buttons);

  connect(cmdOK, &QPushButton::clicked, this, &InputDialog::buttonClick);
  connect(cmdCancel, &QPushButton::clicked, this, &InputDialog::reject);
}

void InputDialog::buttonClick() {
  // Stored before accept() so that the value is ready when exec returns. An empty field is
  // accepted too, so the value alone does not tell it from a cancelled first showing.
  value = txtInput->text();
  accept();
}

}  // namespace MyNamespace
