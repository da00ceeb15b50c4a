// Each dialog shows the program's own texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/dialogs/cutoff_input.h"
#include "app/dialogs/enter_pdb_code_form.h"
#include "app/dialogs/entering_eigen_values.h"
#include "app/dialogs/input_dialog.h"

namespace {

// Collects label texts, then frame titles, then button texts. The abstract button class is used so
// that check boxes and radio buttons would be included as well.
QStringList textsOf(const QWidget& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>()) texts << frame->title();
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
  return texts;
}

struct TextsCase {
  const char* name;
  // A factory rather than a finished dialog: a widget needs a running QApplication, which need not
  // exist yet when the cases are built, and each test gets a fresh instance.
  std::function<std::unique_ptr<QWidget>()> make;
  QString title;
  QStringList texts;
};

// Shows the case name in failure messages, as the factory has no readable form.
void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }

class DialogTextsTest : public testing::TestWithParam<TextsCase> {};

TEST_P(DialogTextsTest, TitleAndTexts) {
  const TextsCase& c = GetParam();
  const std::unique_ptr<QWidget> dialog = c.make();
  EXPECT_EQ(dialog->windowTitle(), c.title);
  const QStringList shown = textsOf(*dialog);
  // Only presence is checked, so a dialog may show further texts, and in any order, without
  // failing. The streamed text names the missing one.
  for (const QString& text : c.texts) EXPECT_TRUE(shown.contains(text)) << text.toStdString();
}

// Gives every dialog class a factory of the same signature; the pointer to the derived class
// converts to one to QWidget, whose virtual destructor makes the later deletion correct.
template <typename Dialog>
std::unique_ptr<QWidget> make() {
  return std::make_unique<Dialog>();
}

// GoogleTest allows only letters, digits and underscores in these names, so a new case needs a
// name without blanks, unique within the list.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTextsTest,
    testing::Values(
        TextsCase{"Cutoff",
                  make<QZR::CutoffInput>,
                  "Elastic Bond Cutoff",
                  {"Specify cutoff distance for elastic bonds (R<sub>C</sub>) in Å",
                   "Distance entered must be larger than 7Å", "Enter"}},
        TextsCase{"Eigenvalues",
                  make<QZR::EnteringEigenValues>,
                  "Entering eigenvalues",
                  {"Paste eigenvalues into text box", "Warning: All eigenvalues will be scaled based on the B-Factors",
                   "Warning: ELNemo does not provide all eigenvalues.", "Missing values will be set to 0",
                   "Load in eigenvalues"}},
        TextsCase{"PdbCode",
                  make<QZR::EnterPDBCodeForm>,
                  "File Data Warning",
                  {"Unable to determine PDB Code from file...", "Please Enter PDB code for current protein", "Enter"}},
        TextsCase{"ProbeRadius",
                  make<MyNamespace::InputDialog>,
                  "Enter value for R",
                  {"Please Input in Å:", "OK", "Cancel"}}),
    [](const testing::TestParamInfo<TextsCase>& info) { return info.param.name; });

}  // namespace
