/*
 * Builds the modal notices about haptic trouble from one shared layout, with each kind supplying
 * its own texts. showModal runs the dialog and reports whether it was accepted; isTicked reads the
 * check box, whichever way the dialog ended. The error forms close themselves and so end as
 * rejected, while the slow-rate box accepts. A caller of an error form therefore learns the user's
 * wish from the tick, not from showModal.
 */
#include "app/dialogs/haptic_notice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZR {
namespace {

const QString kSecondLine = QStringLiteral("Press OK to remove this message.");

}  // namespace

// The check box starts without a parent; adding it to frameLayout below hands it to the frame, so
// it is deleted with the dialog.
HapticNotice::HapticNotice(const HapticNoticeTexts& texts, QWidget* parent)
    : QDialog(parent),
      checkBox_(new QCheckBox(texts.checkBoxText)),
      button_(new QPushButton(texts.buttonText, this)) {
  setWindowTitle(texts.windowTitle);
  checkBox_->setObjectName(texts.checkBoxName);
  button_->setObjectName(texts.buttonName);

  auto* frame = new QGroupBox(texts.frameTitle, this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(new QLabel(texts.message, frame));
  frameLayout->addWidget(new QLabel(kSecondLine, frame));
  frameLayout->addWidget(checkBox_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(button_, 0, Qt::AlignRight);
}

bool HapticNotice::isTicked() const { return checkBox_->isChecked(); }

bool HapticNotice::showModal() { return exec() == QDialog::Accepted; }

// The braces fill HapticNoticeTexts by position, so their order must follow the struct's fields.
HapticsErrorForm::HapticsErrorForm(const QString& frameTitle, const QString& message, QWidget* parent)
    : HapticNotice({QStringLiteral("Haptics Feedback Error"), frameTitle, message, QStringLiteral("Disable Forces"),
                    QStringLiteral("disableForces"), QStringLiteral("Ok"), QStringLiteral("okButton")},
                   parent) {
  connect(button(), &QPushButton::clicked, this, &HapticsErrorForm::okButton_Click);
}

// close() on a visible dialog rejects it, so showModal returns false even after "Ok".
void HapticsErrorForm::okButton_Click() { close(); }

HapticsForceErrorForm::HapticsForceErrorForm(QWidget* parent)
    : HapticsErrorForm(QStringLiteral("Haptic Force Exceeded"),
                       QStringLiteral("You have exceeded the maximum force for the device."), parent) {}

HapticsVelErrorForm::HapticsVelErrorForm(QWidget* parent)
    : HapticsErrorForm(QStringLiteral("Haptic Velocity Exceeded"),
                       QStringLiteral("You have exceeded the maximum velocity for the device."), parent) {}

HapticsSpherePenetrationErrorForm::HapticsSpherePenetrationErrorForm(QWidget* parent)
    : HapticsErrorForm(QStringLiteral("Atom Surface Penetrated"),
                       QStringLiteral("You have penetrated the surface of an Atom."), parent) {}

SlowHapticErrorBox::SlowHapticErrorBox(QWidget* parent)
    : HapticNotice({QStringLiteral("Haptic Feedback Error"), QStringLiteral("Error In Haptic Rate"),
                    QStringLiteral("Your computer is running at a rate too slow for haptic feedback"),
                    QStringLiteral("Tick the box to never show this message again"),
                    QStringLiteral("toggleSlowError"), QStringLiteral("OK"), QStringLiteral("OK")},
                   parent) {
  // Starting from the button's own font keeps its family and size; only the weight changes.
  QFont bold = button()->font();
  bold.setBold(true);
  button()->setFont(bold);
  button()->setDefault(true);
  connect(button(), &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace QZR
