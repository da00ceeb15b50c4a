#pragma once
// Takes the eigenvalues pasted from ElNemo, in input order. Pieces that are
// not numbers are reported on the console and dropped.
#include <QDialog>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace QZR {

class EnteringEigenValues : public QDialog {
  Q_OBJECT

 public:
  explicit EnteringEigenValues(QWidget* parent = nullptr);

  // The converted values (none when the dialog was closed without loading);
  // their count goes to the out-argument.
  std::vector<double> getEigenVals(int& arraySize) const;

 private slots:
  void enterData_Click();

 private:
  std::vector<double> vals;
  int arraySize = 0;
  QPlainTextEdit* eigenValuesTextBox;
  QPushButton* enterData;
};

}  // namespace QZR
