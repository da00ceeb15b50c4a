// The closing operations no control is wired to, on the real window: they
// put its panels back to the start-up look and leave the molecule and the
// open commands alone; and the residue box's number reading changes nothing.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "tests/support/console_capture.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Everything the operations undo, set as after a load.
void useTheWindow(QZR::Form1& window) {
  for (QWidget* page : {window.viewingTab, window.elasticNetworkTab, window.XRK_InfoTab}) window.setPageEnabled(page, true);
  window.hapticsTranslate->setChecked(true);
  window.firstEntry = true;
  window.infoText->setText(QStringLiteral("No haptic device detected."));
  window.openToolStripMenuItem->setEnabled(false);
  Transform(0, 3) = 42.0f;
}

TEST_F(WindowTest, ClosingPutsThePanelsBackAndKeepsTheOpenCommandsAsTheyWere) {
  makeWindow();
  const QString startText = window->infoText->text();
  for (const auto operation : {&QZR::Form1::closeToolStripMenuItem_Click, &QZR::Form1::performDelete}) {
    useTheWindow(*window);
    testconsole::capture();
    ((*window).*operation)();
    const std::string console = testconsole::captured();
    for (QWidget* page : {window->viewingTab, window->elasticNetworkTab, window->XRK_InfoTab})
      EXPECT_FALSE(page->isEnabled());
    EXPECT_FALSE(window->hapticsTranslate->isChecked());
    EXPECT_FALSE(window->firstEntry);
    EXPECT_EQ(window->infoText->text(), startText);
    EXPECT_EQ(Transform(0, 3), 0.0f);
    EXPECT_FALSE(window->openToolStripMenuItem->isEnabled());
    std::size_t at = 0;  // the three lines, in this order
    for (const char* line : {"into perform delete functions\n", "reset transformations\n", "Finished delete\n"}) {
      at = console.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << " in\n" << console;
    }
  }
}

TEST_F(WindowTest, TheResidueBoxNumberIsReadAndKept) {
  makeWindow();
  for (const char* text : {" 12-20 ", "7", "-", "", "abc-4", "99999999999999999999-1", "Enter Residue ID"}) {
    window->resStringText->setText(QString::fromLatin1(text));
    testconsole::capture();
    window->multiResAddStar();
    EXPECT_EQ(testconsole::captured(), "") << text;
    EXPECT_EQ(window->resStringText->text(), QString::fromLatin1(text));
  }
}

}  // namespace
}  // namespace windowtest
