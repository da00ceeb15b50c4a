/*
 * Shows the buttons for the sources of normal modes and records the answer as a DataMode. Each
 * button stores its mode and ends the dialog with Accepted, Cancel included, so a caller must
 * branch on getDataMode() and not on the dialog's result. Browsing for saved files also runs a
 * file dialog before closing. The cutoff question is separate: no button here asks it, the owner
 * calls showInput().
 */
#include "app/dialogs/data_ops.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "app/dialogs/cutoff_input.h"
#include "app/dialogs/file_choice.h"
#include "app/dialogs/file_filter.h"
#include "app/dialogs/named_widgets.h"
#include "app/dialogs/tutorial_pop_up.h"
#include "platform/console/console.h"

namespace QZR {
namespace {

constexpr int kGapBeforeCancel = 24;

}  // namespace

DataOps::DataOps(QWidget* parent)
    // A tool window has no task-bar entry; without the close button hint it
    // has no close box either.
    : ButtonClosedDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      loadFromCorv(makeNamedButton("loadFromCorv", QStringLiteral("Browse for PDB file"), this)),
      browseForInternalFile(
          makeNamedButton("browseForInternalFile", QStringLiteral("Browse for eigenvalues and eigenvectors"), this)),
      loadFromElNemo(makeNamedButton("loadFromElNemo", QStringLiteral("Use resuts from ElNemo"), this)),
      loadFromStandardData(makeNamedButton(
          "loadFromStandardData", QStringLiteral("Use sorted eigenvectors and eigenvalues in a txt file"), this)),
      cancel(makeNamedButton("cancel", QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Normal Mode Analysis Options"));

  auto* frame = new QGroupBox(QStringLiteral("Choose one of the following"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  for (QPushButton* button : {loadFromCorv, browseForInternalFile, loadFromElNemo, loadFromStandardData}) {
    // Adding a button to the layout also makes the frame its parent in place of this window.
    frameLayout->addWidget(button);
  }
  frameLayout->addSpacing(kGapBeforeCancel);
  frameLayout->addWidget(cancel);
  frameLayout->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  // Holds the window at the size its contents ask for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(loadFromCorv, &QPushButton::clicked, this, &DataOps::loadFromCorv_Click);
  connect(browseForInternalFile, &QPushButton::clicked, this, &DataOps::browseForInternalFile_Click);
  connect(loadFromElNemo, &QPushButton::clicked, this, &DataOps::loadFromElNemo_Click);
  connect(loadFromStandardData, &QPushButton::clicked, this, &DataOps::loadFromStandardData_Click);
  connect(cancel, &QPushButton::clicked, this, &DataOps::cancel_Click);
}

void DataOps::showInput() {
  // The cutoff dialog lives only for this question.
  if (inTutorial && tutoPop) tutoPop->showFor(TutorialStep::Cutoff);
  // Made anew each time, so its value starts at -1.0: closing it without a valid "Enter" replaces
  // an earlier cutoff of, say, 8 by -1.0. It is deleted here, before its parent, which then no
  // longer lists it as a child.
  const auto cutoff = std::make_unique<CutoffInput>(this);
  cutoff->exec();
  Rc = cutoff->getRc();
}

void DataOps::chooseAndClose(DataMode mode) {
  myDataMode = mode;
  done(QDialog::Accepted);
}

void DataOps::loadFromCorv_Click() { chooseAndClose(DataModePdbAnalysis); }
void DataOps::loadFromElNemo_Click() { chooseAndClose(DataModeElNemo); }
void DataOps::loadFromStandardData_Click() { chooseAndClose(DataModeSortedText); }
void DataOps::cancel_Click() { chooseAndClose(DataModeCancel); }

void DataOps::browseForInternalFile_Click() {
  // Provisional: a cancelled file dialog turns it into DataModeCancel below.
  myDataMode = DataModeSavedFiles;
  QFileDialog files(this);
  files.setFileMode(QFileDialog::ExistingFiles);
  applyFilter(files, QStringLiteral("Corvane files(*.hdv;*.ppy)|*.hdv;*.ppy"), 3);
  if (inTutorial) {
    files.setDirectory(tutorialFolder());
    // The tutorial flag and the pop-up are set by separate calls, so the pointer can still be null
    // here.
    if (tutoPop) tutoPop->showFor(TutorialStep::SavedFiles);
  } else {
    // Qt's file dialog never changes the working folder, so it is restored
    // whatever the user browses.
    console::line() << "restoring directory";
  }
  // A result is never an empty list, so DataModeSavedFiles always comes with at least one path. On
  // a cancel, fileArray keeps the files of the earlier browse, and the mode must be checked before
  // they are used.
  if (const std::optional<QStringList> chosen = runFileDialog(files)) {
    fileArray = *chosen;
  } else {
    myDataMode = DataModeCancel;
  }
  done(QDialog::Accepted);
}

}  // namespace QZR
