// The "Colouring" page of the real main window with the tutorial's 1CRN
// (one chain A, residues 1 to 46) loaded from its processed files: what is
// typed into the boxes, what the colour dialog is answered, which network
// nodes take which colour, what the log and the console get.
#include <GL/gl.h>

#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialog_turns.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/system/paths.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

QString tutorialFile(const char* name) {
  return QString::fromStdString(sys::resourcePath(std::filesystem::path("TutorialFiles") / name).string());
}

// Cuts spaces from both ends: " 12 " has its first other character at 1 and its last at 2, so two
// characters are kept. Text of spaces alone returns early, since substr would throw for a start of
// npos.
std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// std::stoi throws when the text does not begin with a number, so this relies on the numeric
// residue numbers 1 to 46 of the loaded chain.
int seqOf(const Atom& node) { return std::stoi(trimmed(node.resSeq)); }

// Divided as floats because expectNodeColours compares with EXPECT_EQ and not with a tolerance of
// its own; a differently rounded 200/255 could count as another colour.
const Vector3d kGrey(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f);

Vector3d colourOf(const QColor& c) {
  return Vector3d(static_cast<float>(c.red() / 255.0), static_cast<float>(c.green() / 255.0),
                  static_cast<float>(c.blue() / 255.0));
}

// The colour dialog answered with this colour and OK.
DialogStep pick(QColor colour) {
  // The colour is captured by value, since the step runs long after pick has returned. If another
  // kind of dialog comes up, the ASSERT leaves the step early and DialogTurns reports and closes
  // the dialog that is still open.
  return [colour](QWidget* modal) {
    auto* dialog = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
    dialog->setCurrentColor(colour);
    dialog->accept();
  };
}

class ColouringPanelTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(showWindow("0\n"));
    {
      DialogTurns turns({click("browseForInternalFile"), choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}),
                         click("okButton")});
      window->openFile();
      ASSERT_EQ(turns.left(), 0);
    }
    ASSERT_TRUE(window->viewingTab->isEnabled());
    window->tabControl1->setCurrentWidget(window->viewingTab);
    nodes = window->view().my_XRK_Model->nodes;
    ASSERT_EQ(nodes.size(), 46u);
  }

  // A click into the box, then the text typed; an empty text deletes the
  // prompt the click put there.
  static void typeInto(QLineEdit* box, const QString& text) {
    // The click has to leave the whole prompt selected: the first key typed then replaces it, and
    // a single Delete is enough to empty the box.
    QTest::mouseClick(box, Qt::LeftButton);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // "Add Residue" with the chain box left at its prompt when chain is null.
  void addResidue(const QString& residue, const char* chain, std::vector<DialogStep> dialogs) {
    typeInto(window->resStringText, residue);
    if (chain != nullptr) typeInto(window->chainIDBox, QString::fromLatin1(chain));
    // Counted before the move below, after which the vector's size can no longer be relied on.
    const int count = static_cast<int>(dialogs.size());
    // Made before the click, because the search runs its colour dialogs inside the click and
    // mouseClick returns only when they are closed.
    DialogTurns turns(std::move(dialogs));
    QTest::mouseClick(window->performSearch, Qt::LeftButton);
    EXPECT_EQ(turns.answered(), count) << "colour dialogs";
    EXPECT_EQ(turns.left(), 0);
  }

  QString log() const { return window->residueListBox->toPlainText(); }

  // Every node has the colour `coloured` gives it (grey where it gives none).
  void expectNodeColours(const std::function<std::optional<Vector3d>(const Atom&)>& coloured) {
    // Goes through all nodes and not just the highlighted ones, so a search that colours too much
    // fails as well as one that colours too little.
    for (const Atom* node : nodes) {
      const Vector3d expected = coloured(*node).value_or(kGrey);
      EXPECT_EQ(node->residueColour, expected) << "node " << trimmed(node->resName) << " " << trimmed(node->resSeq);
    }
  }

  std::set<std::string> colours() const {
    std::set<std::string> distinct;
    for (const Atom* node : nodes) {
      const Vector3d& c = node->residueColour;
      // The key is text with six decimals per component, so colours that differ by less than that
      // count as one. The size of the set is the number of distinct colours.
      distinct.insert(std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z));
    }
    return distinct;
  }

  void expectPromptsBack() {
    EXPECT_EQ(window->resStringText->text(), QStringLiteral("Enter Residue ID"));
    EXPECT_EQ(window->chainIDBox->text(), QStringLiteral("Enter Chain ID"));
  }

  ui::ScriptedPrompter prompter;
  std::vector<Atom*> nodes;
};

// One row is one press of "Add Residue". The number of answers is also the number of dialogs
// expected, the log is compared whole, and the console only for fragments that must or must not
// occur.
struct SearchCase {
  const char* label;
  QString residue;
  const char* chain;  // null: the chain box keeps its prompt
  std::vector<QColor> answers;  // an invalid colour cancels that dialog
  std::function<bool(const Atom&)> coloured;  // by the answer of the last dialog
  QString log;
  std::vector<std::string> consoleHas;
  std::vector<std::string> consoleLacks;
};

// The comparison is case-sensitive and against the stored name, so "ala" typed by the user must
// have found nodes named "ALA".
bool nameIs(const Atom& n, const char* name) { return trimmed(n.resName) == name; }
bool none(const Atom&) { return false; }
bool all(const Atom&) { return true; }

// kCancel is default-constructed and therefore invalid; isValid() is what tells a cancelled dialog
// from a chosen colour.
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kCancel;

// Builds the log text for a run of residue numbers, one entry straight after the other with no
// separator. For 44 to 46 in chain "A" the first entry is "Added Residue Seq: 44 Chain: A Colour
// (R, G, B): (1, 0, 0)"; without a chain the second placeholder becomes empty.
QString seqEntries(int first, int last, const char* colour, const char* chain = nullptr) {
  QString text;
  for (int k = first; k <= last; ++k)
    text += QStringLiteral("Added Residue Seq: %1%2 Colour (R, G, B): (%3)")
                .arg(k)
                .arg(chain ? QStringLiteral(" Chain: ") + QLatin1String(chain) : QString())
                .arg(QLatin1String(colour));
  return text;
}

// The number of answers shows when the search asks. Without a chain, a range or list asks once:
// "5-9" takes one answer for five residues. With a chain it asks for each residue or part found:
// "44-50" takes three answers because the chain ends at 46, and "3,zzz,4" takes two because zzz is
// not found. A search that finds nothing mostly asks nothing, but the backwards range "9-5" and
// the unreadable "x-9" still ask once.
const std::vector<SearchCase>& searchCases() {
  static const std::vector<SearchCase> cases = {
      {"name upper-cased", "ala", nullptr, {kRed}, [](const Atom& n) { return nameIs(n, "ALA"); },
       "Added Residue: ALA Colour (R, G, B): (1, 0, 0)", {"R: 1 0 0"}, {}},
      {"number in a chain typed small", "12", "a", {kGreen}, [](const Atom& n) { return seqOf(n) == 12; },
       "Added Residue Seq: 12 Chain: A Colour (R, G, B): (0, 1, 0)", {}, {}},
      {"name in a chain", "thr", "A", {kBlue}, [](const Atom& n) { return nameIs(n, "THR"); },
       "Added Residue: THR Chain: A Colour (R, G, B): (0, 0, 1)", {}, {}},
      {"range, one colour", "5-9", nullptr, {kBlue}, [](const Atom& n) { return seqOf(n) >= 5 && seqOf(n) <= 9; },
       seqEntries(5, 9, "0, 0, 1"), {"The String* as a float is: 5 , 9", "multi search token: 9"},
       {"multi search token: 10"}},
      {"range in a chain, a colour per residue", "44-50", "a", {kRed, kRed, kRed},
       [](const Atom& n) { return seqOf(n) >= 44; }, seqEntries(44, 46, "1, 0, 0", "A"), {}, {}},
      {"range backwards asks and finds nothing", "9-5", nullptr, {kRed}, none, "", {}, {"multi search token"}},
      {"range beyond the residues stops at the last", "1-99999999", nullptr, {kGreen}, all, seqEntries(1, 46, "0, 1, 0"),
       {"The String* as a float is: 1 , 99999999", "multi search token: 46"}, {"multi search token: 47"}},
      {"range of no number", "x-9", nullptr, {kRed}, none, "", {"The String* is not formatted as a float."},
       {"multi search token"}},
      {"list, one colour", "ALA,GLY", nullptr, {kGreen},
       [](const Atom& n) { return nameIs(n, "ALA") || nameIs(n, "GLY"); },
       "Added Residue: ALA Colour (R, G, B): (0, 1, 0)Added Residue: GLY Colour (R, G, B): (0, 1, 0)", {}, {}},
      {"list in a chain, a colour per part found", "3,zzz,4", "a", {kBlue, kBlue},
       [](const Atom& n) { return seqOf(n) == 3 || seqOf(n) == 4; },
       seqEntries(3, 3, "0, 0, 1", "A") + seqEntries(4, 4, "0, 0, 1", "A"), {"couldnt find chain ID.."}, {}},
      {"list with a range", "1,2-5", nullptr, {}, none, "", {}, {"R: "}},
      {"star with the chain prompt", "*", nullptr, {kRed}, all, "Added Entire Backbone:  Colour (R, G, B): (1, 0, 0)",
       {}, {}},
      {"star in a chain", "*", "a", {kGreen}, all, "Added Entire Chain: A Colour (R, G, B): (0, 1, 0)", {}, {}},
      {"star in a missing chain", "*", "b", {}, none, "", {"couldnt find chain ID.."}, {"R: "}},
      {"unknown residue", "xyz", nullptr, {}, none, "", {"couldnt find res seq number.."}, {"R: "}},
      {"number in a missing chain", "12", "b", {}, none, "", {"couldnt find chain ID.."}, {"R: "}},
      {"empty", "", nullptr, {}, none, "", {"no res to add"}, {"R: "}},
      {"cancelled dialog gives black", "ala", nullptr, {kCancel}, [](const Atom& n) { return nameIs(n, "ALA"); },
       "Added Residue: ALA Colour (R, G, B): (0, 0, 0)", {"R: 0 0 0"}, {}},
  };
  return cases;
}

// Each case starts from "Remove All": grey nodes, an empty log, the prompts.
TEST_F(ColouringPanelTest, AddResidueGrammar) {
  for (const SearchCase& c : searchCases()) {
    SCOPED_TRACE(c.label);
    // Undoes the previous row, so the rows do not depend on their order; the two checks after it
    // make sure of that before the search starts.
    QTest::mouseClick(window->removeAll, Qt::LeftButton);
    expectNodeColours([](const Atom&) { return std::nullopt; });
    ASSERT_TRUE(log().isEmpty());
    std::vector<DialogStep> dialogs;
    // A valid colour becomes an accepted dialog, an invalid one a rejected dialog.
    for (const QColor& answer : c.answers) dialogs.push_back(answer.isValid() ? pick(answer) : escape());
    // Starts after "Remove All", so that only what the search prints is compared.
    testconsole::capture();
    addResidue(c.residue, c.chain, std::move(dialogs));
    const std::string console = testconsole::captured();
    // The last answer stands for the whole row, which works because rows with several answers
    // repeat one colour. A cancelled dialog counts as black. Black is also the value for rows
    // without answers, where it is never used since their predicate matches no node.
    const Vector3d colour = c.answers.empty() || !c.answers.back().isValid() ? Vector3d(0, 0, 0)
                                                                             : colourOf(c.answers.back());
    expectNodeColours([&](const Atom& n) { return c.coloured(n) ? std::optional(colour) : std::nullopt; });
    EXPECT_EQ(log(), c.log);
    for (const std::string& line : c.consoleHas) EXPECT_NE(console.find(line), std::string::npos) << line;
    for (const std::string& line : c.consoleLacks) EXPECT_EQ(console.find(line), std::string::npos) << line;
    expectPromptsBack();
  }
}

// Highlights add up and stay when "Remove Residue" clears the texts.
TEST_F(ColouringPanelTest, HighlightsAddUpAndRemoveResidueKeepsThem) {
  addResidue(QStringLiteral("ala"), nullptr, {pick(kRed)});
  addResidue(QStringLiteral("1-3"), nullptr, {pick(kBlue)});
  // The log keeps the order of the two searches, with the second entry joined directly to the
  // first.
  const QString both = QStringLiteral("Added Residue: ALA Colour (R, G, B): (1, 0, 0)") + seqEntries(1, 3, "0, 0, 1");
  EXPECT_EQ(log(), both);
  QTest::mouseClick(window->removeRes, Qt::LeftButton);
  EXPECT_TRUE(log().isEmpty());
  expectNodeColours([](const Atom& n) -> std::optional<Vector3d> {
    // Blue is tested first because the range was added last and would lie over the red of an ALA
    // among residues 1 to 3.
    if (seqOf(n) <= 3) return colourOf(kBlue);
    if (nameIs(n, "ALA")) return colourOf(kRed);
    return std::nullopt;
  });
}

// The limits cut typing only: the prompts written back stay whole, so the
// chain prompt never reads as a chain.
TEST_F(ColouringPanelTest, TypingIsLimitedButThePromptsStayWhole) {
  // Thirteen letters are typed and ten stay. The chain box below keeps one of two, in the case it
  // was typed.
  typeInto(window->resStringText, QStringLiteral("ABCDEFGHIJKLM"));
  EXPECT_EQ(window->resStringText->text(), QStringLiteral("ABCDEFGHIJ"));
  typeInto(window->chainIDBox, QStringLiteral("ab"));
  EXPECT_EQ(window->chainIDBox->text(), QStringLiteral("a"));
  // A click writes the prompt back into its box. The prompts are 16 and 14 characters long, well
  // over the limits of 10 and 1, so a limit applied to them as well would show here.
  QTest::mouseClick(window->chainIDBox, Qt::LeftButton);
  QTest::mouseClick(window->resStringText, Qt::LeftButton);
  expectPromptsBack();
  // The log must speak of the backbone: a chain prompt cut to its first letter would have been
  // searched for as a chain.
  addResidue(QStringLiteral("*"), nullptr, {pick(kGreen)});
  EXPECT_EQ(log(), QStringLiteral("Added Entire Backbone:  Colour (R, G, B): (0, 1, 0)"));
  expectPromptsBack();
}

// The two toggles exclude each other; unticking greys the nodes, clears the
// log and puts the prompts back.
TEST_F(ColouringPanelTest, ColourChainsAndChainbow) {
  // Leaves one residue type red, so that a single colour afterwards shows that the toggle replaced
  // the highlight too.
  addResidue(QStringLiteral("ala"), nullptr, {pick(kRed)});
  QTest::mouseClick(window->colourChains, Qt::LeftButton);
  EXPECT_TRUE(window->colourChains->isChecked());
  EXPECT_EQ(log(), QStringLiteral("Coloured all Chains"));
  ASSERT_EQ(colours().size(), 1u) << "one chain, one colour";
  // Nodes that are all grey would also count as one colour; this rules that out.
  EXPECT_NE(nodes.front()->residueColour, kGrey);

  // Leaves text in the box so that the check for the prompts below has something to detect.
  typeInto(window->resStringText, QStringLiteral("xyz"));
  QTest::mouseClick(window->chainbowToggle, Qt::LeftButton);
  EXPECT_TRUE(window->chainbowToggle->isChecked());
  EXPECT_FALSE(window->colourChains->isChecked());
  EXPECT_EQ(log(), QStringLiteral("Chainbow Activated"));
  expectPromptsBack();
  // The bound is well below the 46 nodes, so the ramp may repeat some colours without failing the
  // test.
  EXPECT_GT(colours().size(), 20u) << "a ramp along the chain";
  EXPECT_NE(nodes.front()->residueColour, nodes.back()->residueColour);

  QTest::mouseClick(window->chainbowToggle, Qt::LeftButton);
  EXPECT_FALSE(window->chainbowToggle->isChecked());
  EXPECT_TRUE(log().isEmpty());
  expectNodeColours([](const Atom&) { return std::nullopt; });

  // Colour Chains ticked after Chainbow: the ramp goes.
  QTest::mouseClick(window->chainbowToggle, Qt::LeftButton);
  // Nodes still carrying the ramp would give more than one colour in the count below.
  QTest::mouseClick(window->colourChains, Qt::LeftButton);
  EXPECT_FALSE(window->chainbowToggle->isChecked());
  EXPECT_EQ(log(), QStringLiteral("Coloured all Chains"));
  EXPECT_EQ(colours().size(), 1u);
}

// The colour dialog on its own writes its 8-bit colour to the console and
// colours nothing; cancelled, it writes nothing.
TEST_F(ColouringPanelTest, ChooseColourWritesTheComponents) {
  // The middle component, 128, shows that the numbers are 8-bit values and not the fractions from
  // 0 to 1 that the search prints.
  for (const QColor& answer : {QColor(255, 128, 0), kCancel}) {
    DialogTurns turns({answer.isValid() ? pick(answer) : escape()});
    testconsole::capture();
    window->chooseColour_Click();
    const std::string console = testconsole::captured();
    EXPECT_EQ(turns.left(), 0);
    // One comparison covers both answers: the text must be there after OK and must be absent after
    // a cancel.
    EXPECT_EQ(console.find("255 128 0") != std::string::npos, answer.isValid()) << console;
  }
  expectNodeColours([](const Atom&) { return std::nullopt; });
}

// Pixels of the view's frame that are plainly red.
int redPixels(OpenGLForm::COpenGL& view, const char* screenshot) {
  // Draws one frame, reads it back into an image, saves that and counts its red pixels. The view's
  // context must be current on entry, since the GL calls here act on whichever context is.
  view.Render_XRKET_Backbone();
  glFinish();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  QImage frame(viewport[2], viewport[3], QImage::Format_RGB888);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, so each read writes exactly three bytes per pixel into its
  // scan line, whatever the width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int y = 0; y < frame.height(); ++y)
    glReadPixels(viewport[0], viewport[1] + y, frame.width(), 1, GL_RGB, GL_UNSIGNED_BYTE,
                 frame.scanLine(frame.height() - 1 - y));
  EXPECT_TRUE(frame.save(QString::fromLatin1(screenshot)));
  int red = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QColor c = frame.pixelColor(x, y);
      // Adds 1 for each pixel that passes. The limits on green and blue keep grey out: (200, 200,
      // 200) passes for red but fails for green.
      red += c.red() > 120 && c.green() < 60 && c.blue() < 60;
    }
  return red;
}

// The frame as the user sees it: a red backbone after "*" answered red, none
// after "Remove All". The pictures are kept in the test's build folder.
TEST_F(ColouringPanelTest, TheViewDrawsTheColouredBackbone) {
  // Lets the event loop run, and with it the window's frame timer, before the first frame is
  // measured.
  QTest::qWait(300);
  OpenGLForm::COpenGL& view = window->view();
  ASSERT_TRUE(view.makeContextCurrent());
  EXPECT_EQ(redPixels(view, "colouring_grey.png"), 0);
  addResidue(QStringLiteral("*"), nullptr, {pick(kRed)});
  // Made current again after each round of clicks and dialogs, because handling their events may
  // change the current context.
  ASSERT_TRUE(view.makeContextCurrent());
  // A lower bound and not an exact count, since the number of pixels depends on the size of the
  // view and on how the lines are drawn.
  EXPECT_GT(redPixels(view, "colouring_backbone_red.png"), 500);
  QTest::mouseClick(window->removeAll, Qt::LeftButton);
  ASSERT_TRUE(view.makeContextCurrent());
  EXPECT_EQ(redPixels(view, "colouring_removed.png"), 0);
}

}  // namespace
}  // namespace windowtest
