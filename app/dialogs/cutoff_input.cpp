/*
 * Asks for the cutoff distance of the elastic bonds and closes only once the value is large
 * enough. The result stays in Rc, where it can be read after the dialog is accepted.
 */
#include "app/dialogs/cutoff_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/typed_number.h"

namespace QZR {
namespace {

constexpr float kMinimumRc = 7.0f;

}  // namespace

CutoffInput::CutoffInput(QWidget* parent)
    : QDialog(parent),
      textBox1(new QLineEdit(this)),
      label4(new QLabel(QStringLiteral("Distance entered must be larger than 7Å"), this)),
      loadFromCorv(new QPushButton(QStringLiteral("Enter"), this)) {
  setWindowTitle(QStringLiteral("Elastic Bond Cutoff"));
  textBox1->setObjectName(QStringLiteral("textBox1"));
  label4->setObjectName(QStringLiteral("label4"));
  loadFromCorv->setObjectName(QStringLiteral("loadFromCorv"));

  auto* question = new QLabel(this);
  // Set explicitly so that the subscript tag in the question is rendered rather than shown as
  // text.
  question->setTextFormat(Qt::RichText);
  question->setText(QStringLiteral("Specify cutoff distance for elastic bonds (R<sub>C</sub>) in Å"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  layout->addWidget(textBox1);
  layout->addWidget(label4);
  layout->addWidget(loadFromCorv, 0, Qt::AlignRight);

  connect(loadFromCorv, &QPushButton::clicked, this, &CutoffInput::loadFromCorv_Click);
}

void CutoffInput::loadFromCorv_Click() {
  // Text that does not convert leaves Rc as it was, and the test below then applies to that
  // earlier value.
  if (const std::optional<float> typed = convertTypedFloat(textBox1->text())) Rc = *typed;
  if (Rc >= kMinimumRc) {
    accept();
    return;
  }
  // A value that is too small keeps the dialog open and turns the hint red, leaving the typed text
  // for correction.
  QPalette hint = label4->palette();
  hint.setColor(QPalette::WindowText, Qt::red);
  label4->setPalette(hint);
}

}  // namespace QZR
