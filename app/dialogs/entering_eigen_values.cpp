/*
 * Lets the user paste eigenvalues into a text box and converts them when the button is clicked.
 * The click splits the text, keeps the pieces that convert, stores them with their count and
 * accepts the dialog. The getter then hands out a copy of the stored values, so it does not
 * reflect later edits of the box.
 */
#include "app/dialogs/entering_eigen_values.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/typed_number.h"

namespace QZR {

EnteringEigenValues::EnteringEigenValues(QWidget* parent)
    : QDialog(parent),
      eigenValuesTextBox(new QPlainTextEdit),
      enterData(new QPushButton(QStringLiteral("Load in eigenvalues"), this)) {
  setWindowTitle(QStringLiteral("Entering eigenvalues"));
  // A tool window keeps the dialog out of the task bar.
  setWindowFlag(Qt::Tool);
  eigenValuesTextBox->setObjectName(QStringLiteral("eigenValuesTextBox"));
  enterData->setObjectName(QStringLiteral("enterData"));
  eigenValuesTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  eigenValuesTextBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  eigenValuesTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* frame = new QGroupBox(QStringLiteral("Paste eigenvalues into text box"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(eigenValuesTextBox);
  for (const QString& warning : {QStringLiteral("Warning: All eigenvalues will be scaled based on the B-Factors"),
                                 QStringLiteral("Warning: ELNemo does not provide all eigenvalues."),
                                 QStringLiteral("Missing values will be set to 0")}) {
    frameLayout->addWidget(new QLabel(warning, frame));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(enterData);

  connect(enterData, &QPushButton::clicked, this, &EnteringEigenValues::enterData_Click);
}

std::vector<double> EnteringEigenValues::getEigenVals(int& size) const {
  // Both members change only in enterData_Click, which keeps the count equal to the vector's size;
  // before the first load they are 0 and empty.
  size = arraySize;
  return vals;
}

void EnteringEigenValues::enterData_Click() {
  // Only blanks separate values; a line break stays inside its piece.
  std::vector<double> converted;
  const QStringList pieces = eigenValuesTextBox->toPlainText().split(QLatin1Char(' '));
  for (const QString& piece : pieces) {
    // Two blanks in a row produce an empty piece: "1.0  2.0" splits into "1.0", "" and "2.0".
    // Skipping it here keeps it from reaching the conversion.
    if (piece.isEmpty() || piece == QStringLiteral("\n")) continue;
    // A dropped piece leaves no gap, so later values move up: in "0.1 x 0.3" the 0.3 gets index 1,
    // not 2.
    if (const std::optional<double> value = convertTypedNumber(piece)) converted.push_back(*value);
  }
  // A new load replaces the earlier values instead of adding to them. The count is taken from vals
  // afterwards, because converted has been moved from.
  vals = std::move(converted);
  arraySize = static_cast<int>(vals.size());
  accept();
}

}  // namespace QZR
