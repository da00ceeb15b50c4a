/*
 * Walks the user through loading a molecule in stages. The user picks one of two scripts, and
 * nextTutorialStep_Click then writes its stages in turn into a single text box and swaps the
 * pictures. showFor opens the dialog only if the stage already written belongs to the step it is
 * asked for, which ties the text to what the program is doing. tutorialStage is the shared
 * counter: appendStage takes it as the number of the stage to write, and after the increment
 * showFor looks one stage back.
 */
#include "app/dialogs/tutorial_pop_up.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/dialogs/named_widgets.h"
#include "app/dialogs/window_sketch.h"
#include "platform/system/paths.h"

namespace QZR {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const QSize kPictureSize(560, 230);
const QString kFontFamily = QStringLiteral("Lucida Sans Unicode");
constexpr double kFontPoints = 10.0;
const QString kOk = QStringLiteral("OK");

// The last braces of the sketches index into these lists: {0} is "Browse for PDB file", and {0, 2}
// in kTutorialFiles are the .hdv and .ppy files. Changing the order here means changing those
// numbers too.
const QStringList kDataSourceButtons = {
    QStringLiteral("Browse for PDB file"), QStringLiteral("Browse for eigenvalues and eigenvectors"),
    QStringLiteral("Use resuts from ElNemo"), QStringLiteral("Use sorted eigenvectors and eigenvalues in a txt file"),
    QStringLiteral("Cancel")};
const QStringList kTutorialFiles = {QStringLiteral("1CRN.hdv"), QStringLiteral("1CRN.pdb"), QStringLiteral("1CRN.ppy")};

QLabel* sketch(const char* name, const WindowSketch& window, QWidget* parent) {
  return makeHiddenPicture(name, drawWindowSketch(window, kPictureSize), parent);
}

}  // namespace

QString tutorialFolder() { return QString::fromStdString(sys::resourcePath("TutorialFiles").string()); }

// instructionBox starts without a parent and is taken over by the frame when it enters
// frameLayout. The pictures must exist before the scripts are filled in below, because the stages
// store pointers to them.
TutorialPopUp::TutorialPopUp(QWidget* parent)
    : ButtonClosedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      instructionBox(new QTextEdit),
      loadFromPDB(makeNamedButton("loadFromPDB", QStringLiteral("View tutorial on loading directly from a PDB"), this)),
      loadFromCorvane(
          makeNamedButton("loadFromCorvane", QStringLiteral("View tutorial on loading from Corvane Files"), this)),
      nextTutorialStep(makeNamedButton("nextTutorialStep", QStringLiteral("Next"), this)),
      closeTutorial(makeNamedButton("closeTutorial", QStringLiteral("Close Tutorial"), this)),
      fileOpenImg(sketch("fileOpenImg",
                         {QStringLiteral("Corvane - File"),
                          {QStringLiteral("Open        Ctrl+O"), QStringLiteral("Advanced Options"),
                           QStringLiteral("Session Options"), QStringLiteral("Save As"), QStringLiteral("Exit")},
                          {0}},
                         this)),
      dataOpsPDBImg(
          sketch("dataOpsPDBImg", {QStringLiteral("Normal Mode Analysis Options"), kDataSourceButtons, {0}}, this)),
      dataOpsHAPImg(
          sketch("dataOpsHAPImg", {QStringLiteral("Normal Mode Analysis Options"), kDataSourceButtons, {1}}, this)),
      openPDBImg(sketch("openPDBImg", {QStringLiteral("Open - TutorialFiles"), kTutorialFiles, {1}}, this)),
      openHapImg(sketch("openHapImg", {QStringLiteral("Open - TutorialFiles"), kTutorialFiles, {0, 2}}, this)),
      cutOffImg(sketch("cutOffImg",
                       {QStringLiteral("Elastic Bond Cutoff"),
                        {QStringLiteral("Specify cutoff distance for elastic bonds (Rc) in Å"), QStringLiteral("11"),
                         QStringLiteral("Enter")},
                        {1}},
                       this)) {
  setWindowTitle(QStringLiteral("TutorialPopUp"));
  setFixedSize(kWidth, kHeight);
  instructionBox->setObjectName(QStringLiteral("instructionBox"));
  instructionBox->setReadOnly(true);
  instructionBox->setFrameShape(QFrame::NoFrame);
  QPalette colours = instructionBox->palette();
  colours.setColor(QPalette::Base, QColor(105, 105, 105));
  colours.setColor(QPalette::Text, Qt::white);
  instructionBox->setPalette(colours);
  // "Next" stays off until a script is chosen; otherwise a click would write a stage from a script
  // nobody picked.
  nextTutorialStep->setEnabled(false);

  const QString step = QStringLiteral("When ready click OK to perform this step");
  const QString stepAndBlank = step + QLatin1Char(' ');
  const QString openFileMenu = QStringLiteral("First select the file menu and press 'Open' ");
  // Each row gives heading, body lines, closing line, step, picture to hide and picture to show. A
  // row hides what the row before it showed, so at most one picture is visible: Stage 2 takes away
  // fileOpenImg and brings in dataOpsPDBImg. An inserted stage must keep this chain.
  pdbScript = {
      {QStringLiteral("Stage 1"), {openFileMenu}, stepAndBlank, TutorialStep::FileMenu, nullptr, fileOpenImg},
      {QStringLiteral("Stage 2"),
       {QStringLiteral("From the resulting pop up box please press 'Browse for PDB file' ")},
       step,
       TutorialStep::DataSource,
       fileOpenImg,
       dataOpsPDBImg},
      {QStringLiteral("Stage 3"),
       {QStringLiteral("From the Open File Dialog please select the 1CRN.pdb file ")},
       step,
       TutorialStep::PdbFile,
       dataOpsPDBImg,
       openPDBImg},
      {QStringLiteral("Stage 4"),
       {QStringLiteral("From the resulting dialog box please enter the cutoff radius in Angstroms used to define the "
                       "elastic network"),
        QStringLiteral("11 is found to be an optimal value in this case.")},
       step,
       TutorialStep::Cutoff,
       openPDBImg,
       cutOffImg},
      {QStringLiteral("Final Stage"),
       {QStringLiteral("From the folder browser please select the location to save the processed files that can be "
                       "used at a later date")},
       step,
       TutorialStep::ResultsFolder,
       cutOffImg,
       nullptr},
  };
  hapScript = {
      {QStringLiteral("Stage 1"), {openFileMenu}, step, TutorialStep::FileMenu, nullptr, fileOpenImg},
      {QStringLiteral("Stage 2"),
       {QStringLiteral("From the resulting pop up box please press 'Browse for eigenvalues and eigenvectors' ")},
       stepAndBlank,
       TutorialStep::DataSource,
       fileOpenImg,
       dataOpsHAPImg},
      {QStringLiteral("Stage 3"),
       {QStringLiteral("From the Open File Dialog please select 1CRN.hdv and 1CRN.ppy ")},
       step,
       TutorialStep::SavedFiles,
       dataOpsHAPImg,
       openHapImg},
      {QStringLiteral("Final Stage"),
       {QStringLiteral(
           "All information required for simulation is confirmed. Please continue onto normal software use ")},
       step,
       TutorialStep::Loaded,
       openHapImg,
       nullptr},
  };

  auto* frame = new QGroupBox(QStringLiteral("Welcome to Corvane ENM (Mouse)"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(instructionBox, 1);
  // Hidden widgets take no room in a layout, so the pictures can share one column, and the text
  // box, with its stretch of 1, fills what the current picture leaves.
  for (QLabel* picture : {fileOpenImg, dataOpsPDBImg, dataOpsHAPImg, openPDBImg, openHapImg, cutOffImg}) {
    frameLayout->addWidget(picture);
  }
  for (QPushButton* button : {loadFromPDB, loadFromCorvane, nextTutorialStep, closeTutorial}) {
    frameLayout->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);

  connect(loadFromPDB, &QPushButton::clicked, this, &TutorialPopUp::loadFromPDB_Click);
  connect(loadFromCorvane, &QPushButton::clicked, this, &TutorialPopUp::loadFromCorvane_Click);
  connect(nextTutorialStep, &QPushButton::clicked, this, &TutorialPopUp::nextTutorialStep_Click);
  connect(closeTutorial, &QPushButton::clicked, this, &TutorialPopUp::closeTutorial_Click);

  appendText(QStringLiteral("Welcome to the Corvane ENM (Mouse) tutorial\n\n"), true);
  appendText(QStringLiteral("Please select one of the tutorial options to continue \n"), false);
  centreText();
}

void TutorialPopUp::loadFromPDB_Click() {
  chooseScript(0, QStringLiteral("Tutorial on starting directly from a PDB file."));
}

void TutorialPopUp::loadFromCorvane_Click() {
  chooseScript(1, QStringLiteral("Tutorial on using Corvane generated files."));
}

// The choice is final for this dialog: both script buttons are hidden and nothing here shows them
// again. Type 0 means pdbScript; chosenScript takes any other value as hapScript.
void TutorialPopUp::chooseScript(int type, const QString& heading) {
  loadFromPDB->hide();
  loadFromCorvane->hide();
  nextTutorialStep->setEnabled(true);
  instructionBox->clear();
  appendText(heading + QLatin1Char('\n'), true);
  appendText(QStringLiteral("\nPlease touch the 'Next' button to continue\n"), false);
  tutorialType = type;
  centreText();
}

// The button's text doubles as state. On the first click it reads "Next", so a stage is written
// and the dialog stays open; from then on it reads "OK", and each click ends the showing and
// prepares the following stage.
void TutorialPopUp::nextTutorialStep_Click() {
  instructionBox->clear();
  // The modal showing ends when this handler returns; the next stage is
  // written now for the next showing.
  if (nextTutorialStep->text() == kOk) done(QDialog::Accepted);
  if (tutorialType == 0) {
    nextPDB();
  } else {
    nextHAP();
  }
  nextTutorialStep->setText(kOk);
  // Counts on even after the last stage. Writing the fifth and final PDB stage takes the counter
  // from 5 to 6; the next "OK" writes nothing and leaves 7, so showFor computes index 5, past the
  // end, and no longer opens the dialog.
  ++tutorialStage;
  centreText();
}

// The counter and the text are left alone, so the same stage appears again if showFor is called
// for its step.
void TutorialPopUp::closeTutorial_Click() { done(QDialog::Rejected); }

// This test must agree with the one in nextTutorialStep_Click, or showFor would compare steps with
// the wrong script.
const QList<TutorialPopUp::Stage>& TutorialPopUp::chosenScript() const {
  return tutorialType == 0 ? pdbScript : hapScript;
}

// The stage written for this showing is the one before tutorialStage; none
// is written until the first "Next".
bool TutorialPopUp::showFor(TutorialStep step) {
  // A zero-based index: with tutorialStage at 2, stage 1 has been written and sits at index 0.
  const qsizetype written = tutorialStage - 2;
  const QList<Stage>& script = chosenScript();
  if (written < 0 || written >= script.size() || script[written].step != step) return false;
  // The true that follows says only that the dialog was shown; the dialog's result code tells "OK"
  // from "Close Tutorial".
  exec();
  return true;
}

void TutorialPopUp::nextPDB() { appendStage(pdbScript); }

void TutorialPopUp::nextHAP() { appendStage(hapScript); }

void TutorialPopUp::appendStage(const QList<Stage>& script) {
  if (tutorialStage < 1 || tutorialStage > script.size()) return;
  const Stage& stage = script[tutorialStage - 1];
  appendText(stage.heading + QStringLiteral("\n\n"), true);
  for (const QString& line : stage.body) appendText(line + QLatin1Char('\n'), false);
  appendText(QLatin1Char('\n') + stage.closing + QLatin1Char('\n'), false);
  if (stage.hidden) stage.hidden->hide();
  if (stage.shown) stage.shown->show();
}

void TutorialPopUp::appendText(const QString& text, bool heading) {
  QTextCharFormat format;
  format.setFontFamilies({kFontFamily});
  format.setFontPointSize(kFontPoints);
  format.setFontUnderline(heading);
  format.setForeground(Qt::white);
  // A separate cursor writes at the end, so the place and selection of the box's own cursor do not
  // matter.
  QTextCursor cursor(instructionBox->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text, format);
}

// Runs after the text is written, because the alignment belongs to the paragraphs, and clear()
// discards those along with their text. Merging changes the alignment alone.
void TutorialPopUp::centreText() {
  QTextCursor cursor(instructionBox->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
}

}  // namespace QZR
