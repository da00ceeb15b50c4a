// The "Colouring" page: "Add Residue" runs the search grammar against the
// network through the view, with the colour dialog and the "Highlighted
// Residues" log of this window; the two toggles colour whole chains.
#include <QColorDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <string>

#include "app/colouring/colouring_search.h"
#include "app/colouring/residue_search.h"
#include "app/dialogs/marshal_string.h"
#include "app/window/form1.h"
#include "molecule/string_tokenizer.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

// Each entry follows the text before it with no line end.
void appendTo(QTextEdit& log, const QString& entry) {
  QTextCursor end(log.document());
  end.movePosition(QTextCursor::End);
  end.insertText(entry);
}

class WindowColouringPanel final : public ColouringPanel {
 public:
  WindowColouringPanel(QColorDialog& dialog, QTextEdit& log) : dialog_(dialog), log_(log) {}

  std::optional<DialogColour> chooseColour() override {
    if (dialog_.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog_.selectedColor();
    return DialogColour{chosen.red(), chosen.green(), chosen.blue()};
  }

  void appendToLog(const std::string& entry) override { appendTo(log_, QString::fromLocal8Bit(entry)); }

 private:
  QColorDialog& dialog_;
  QTextEdit& log_;
};

// A click into the box: the mouse button released over it.
bool isClickInto(const QWidget& box, const QEvent& event) {
  if (event.type() != QEvent::MouseButtonRelease) return false;
  return box.rect().contains(static_cast<const QMouseEvent&>(event).position().toPoint());
}

// The prompt comes back selected, so that what is typed next replaces it.
void showPromptOnClick(QLineEdit* box, const char* prompt) {
  new EventHook(
      box,
      [box, prompt](QObject*, QEvent* event) {
        if (isClickInto(*box, *event)) {
          box->setText(QString::fromLatin1(prompt));
          box->selectAll();
        }
        return false;
      },
      box);
}

std::string eightBit(const QLineEdit& box) {
  std::string text;
  MarshalString(box.text(), text);
  return text;
}

}  // namespace

void Form1::connectColouringPanel() {
  // A dialog of Qt's own, shown modally in this window like any other.
  colorDialog1->setOption(QColorDialog::DontUseNativeDialog);
  connect(performSearch, &QPushButton::clicked, this, &Form1::performSearch_Click);
  connect(removeRes, &QPushButton::clicked, this, &Form1::removeRes_Click);
  connect(removeAll, &QPushButton::clicked, this, &Form1::removeAll_Click);
  connect(colourChains, &QPushButton::toggled, this, &Form1::colourChains_CheckedChanged);
  connect(chainbowToggle, &QPushButton::toggled, this, &Form1::chainbowToggle_CheckedChanged);
  showPromptOnClick(resStringText, kResiduePrompt);
  showPromptOnClick(chainIDBox, kChainPrompt);
}

void Form1::putPromptsBack() {
  resStringText->setText(QString::fromLatin1(kResiduePrompt));
  chainIDBox->setText(QString::fromLatin1(kChainPrompt));
}

void Form1::performSearch_Click() {
  ViewResidueColouring<OpenGLForm::COpenGL> model(*OpenGL);
  WindowColouringPanel panel(*colorDialog1, *residueListBox);
  performResidueSearch(eightBit(*resStringText), eightBit(*chainIDBox), OpenGL->my_XRK_Model->seqNumList, model,
                       panel);
  putPromptsBack();
}

// The colours in the network stay as they are.
void Form1::removeRes_Click() {
  resultsString->clear();
  residueListBox->clear();
}

void Form1::removeAll_Click() {
  putPromptsBack();
  removeRes_Click();
  OpenGL->removeAllResidues();
}

// Ticking one toggle unticks the other, whose own handler then greys the
// nodes and clears the log before this one colours.
void Form1::colourChainsBy(bool checked, QPushButton* other, void (OpenGLForm::COpenGL::*colouring)(),
                           const QString& entry) {
  if (!checked) {
    removeAll_Click();
    return;
  }
  other->setChecked(false);
  (OpenGL.get()->*colouring)();
  residueListBox->clear();
  appendTo(*residueListBox, entry);
}

void Form1::colourChains_CheckedChanged(bool checked) {
  colourChainsBy(checked, chainbowToggle, &OpenGLForm::COpenGL::colourXRKChains, QStringLiteral("Coloured all Chains"));
}

void Form1::chainbowToggle_CheckedChanged(bool checked) {
  colourChainsBy(checked, colourChains, &OpenGLForm::COpenGL::colourXRKGroups, QStringLiteral("Chainbow Activated"));
}

void Form1::colourGroups_Click() { OpenGL->colourXRKGroups(); }

void Form1::multiResAddStar() {
  std::string text = eightBit(*resStringText);
  boost::algorithm::trim_if(text, boost::algorithm::is_any_of(" "));
  int first = 0;
  from_string(first, StringTokenizer(text, "-").nextToken(), std::dec);
}

void Form1::chooseColour_Click() {
  WindowColouringPanel panel(*colorDialog1, *residueListBox);
  if (const std::optional<DialogColour> chosen = panel.chooseColour())
    console::line() << chosen->red << " " << chosen->green << " " << chosen->blue;
}

}  // namespace QZR
