/*
 * Tests the help system at three levels: keyword lookup in an index page, the help window that
 * picks a page, and the links of the shipped pages. The window tests go through HelpClass, which
 * creates its viewer on the first request, and then read the current page and text from that
 * viewer. The last test reads the page files directly and needs no window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <string>

#include "app/dialogs/help_class.h"
#include "app/dialogs/help_keywords.h"
#include "app/dialogs/help_viewer.h"

namespace {

const QString kHelpFolder = QDir(CORVANE_TEST_DATA_DIR "/../../resources/Help").absolutePath();

// The entries vary on purpose: capital tags, stray blanks within tag and text, a target with an
// anchor, and two texts that start with "Key".
const QString kIndex = R"(<ul><li><a href="sessions.html">Session files</a></li>
<li><a href="device.html#keys">Keys</a></li><li><a href="stereo.html">Stereo</a></li>
<li><A HREF="export.html" >  Save   As </a></li><li><a href="device.html">Keyboard shortcuts</a></li></ul>)";

struct KeywordCase {
  const char* typed;
  const char* target;
};

void PrintTo(const KeywordCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class KeywordTest : public testing::TestWithParam<KeywordCase> {};

// An empty target stands for a keyword that was not found.
TEST_P(KeywordTest, IndexLinksAreTheKeywords) {
  EXPECT_EQ(QZR::findKeywordTarget(kIndex, GetParam().typed), GetParam().target);
}

// Case, outer blanks and repeated blanks do not count, so "save as" finds "  Save   As ". A typed
// beginning is enough, but not the reverse: "sessions" is no beginning of "Session files". Blank
// input finds nothing, although it would begin every entry.
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordTest,
                         testing::Values(KeywordCase{"Session files", "sessions.html"},
                                         KeywordCase{"  session FILES ", "sessions.html"},
                                         KeywordCase{"keys", "device.html#keys"},
                                         KeywordCase{"key", "device.html#keys"},  // first entry that starts so
                                         KeywordCase{"save as", "export.html"}, KeywordCase{"sessions", ""},
                                         KeywordCase{"", ""}, KeywordCase{"   ", ""}));

class HelpClassTest : public testing::Test {
 protected:
  // Valid only after a first request for help, because viewer() is null until then.
  QString page() const { return help.viewer()->currentPage(); }
  QString shownText() const { return help.viewer()->findChild<QTextBrowser*>()->toPlainText(); }
  QZR::HelpClass help{kHelpFolder, nullptr};
};

TEST_F(HelpClassTest, OpensATopLevelWindowAtIndexContentsOrKeyword) {
  EXPECT_EQ(help.windowTitle(), "Help App");
  EXPECT_EQ(help.viewer(), nullptr);
  help.showIndex_Click();
  ASSERT_NE(help.viewer(), nullptr);
  EXPECT_TRUE(help.viewer()->isWindow());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(help.viewer()));
  // Only the viewer appears; the window that owns it stays hidden.
  EXPECT_FALSE(help.isVisible());
  EXPECT_EQ(page(), "index.html");
  EXPECT_TRUE(shownText().contains("Index"));

  help.showHelp_Click();
  EXPECT_EQ(page(), "contents.html");
  EXPECT_TRUE(shownText().contains("Contents"));
  help.viewer()->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("help_contents.png"));

  help.findChild<QLineEdit*>("keyword")->setText("session files");
  help.showKeyword_Click();
  EXPECT_EQ(page(), "sessions.html");
  help.findChild<QLineEdit*>("keyword")->setText("keys");
  help.showKeyword_Click();
  EXPECT_EQ(page(), "device.html#keys");
  // Lets pending events run before the scroll position is read.
  QApplication::processEvents();
  EXPECT_GT(help.viewer()->findChild<QTextBrowser*>()->verticalScrollBar()->value(), 0) << "scrolled to the anchor";
  // An unknown keyword falls back to the index page instead of keeping the previous one.
  help.findChild<QLineEdit*>("keyword")->setText("no such word");
  help.showKeyword_Click();
  EXPECT_EQ(page(), "index.html");
}

struct NavigatorCase {
  int kind;
  const char* parameter;
  const char* page;
};

void PrintTo(const NavigatorCase& c, std::ostream* os) { *os << "kind " << c.kind << " \"" << c.parameter << '"'; }

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class HelpNavigatorTest : public HelpClassTest, public testing::WithParamInterface<NavigatorCase> {};

TEST_P(HelpNavigatorTest, ShowHelpFollowsTheChosenNavigationKind) {
  help.findChild<QComboBox*>("navigatorCombo")->setCurrentIndex(GetParam().kind);
  help.findChild<QLineEdit*>("parameterTextBox")->setText(GetParam().parameter);
  help.showHelp_Click();
  EXPECT_EQ(page(), GetParam().page);
}

// Kind -1 means that nothing is selected, and then the parameter is ignored. Kind 0 takes it as a
// page name and shows the contents if it is empty; kind 5 takes it as a keyword, so "session
// files" leads to sessions.html.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HelpNavigatorTest,
    testing::Values(NavigatorCase{-1, "", "contents.html"}, NavigatorCase{-1, "stereo.html", "contents.html"},
                    NavigatorCase{0, "stereo.html", "stereo.html"}, NavigatorCase{0, "", "contents.html"},
                    NavigatorCase{1, "", "contents.html"}, NavigatorCase{2, "", "index.html"},
                    NavigatorCase{5, "session files", "sessions.html"}, NavigatorCase{6, "12", "contents.html"}));

TEST(HelpClass, NavigatorOffersEveryKindAndNothingIsChosen) {
  QZR::HelpClass help(kHelpFolder, nullptr);
  auto* navigator = help.findChild<QComboBox*>("navigatorCombo");
  EXPECT_EQ(navigator->count(), 7);
  EXPECT_EQ(navigator->currentIndex(), -1);
  EXPECT_FALSE(navigator->isEditable());
}

// With an empty folder the viewer must still open and explain itself, rather than stay hidden or
// blank.
TEST(HelpViewer, MissingHelpSaysSoInTheWindow) {
  QTemporaryDir empty;
  QZR::HelpViewer viewer(empty.path(), nullptr);
  viewer.showContents();
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_TRUE(viewer.findChild<QTextBrowser*>()->toPlainText().contains("is missing"));
}

// Every link of every page leads to a page of the help, and every anchor
// named in a link exists on its page.
TEST(HelpPages, EveryLinkLeadsToAnExistingPageAndAnchor) {
  // Matches only lower-case href with double quotes, so links written in another way would go
  // unchecked.
  static const QRegularExpression link(R"re(href="([^"]+)")re");
  QDirIterator pages(kHelpFolder, {"*.html"});
  int count = 0;
  while (pages.hasNext()) {
    const QString path = pages.next();
    ++count;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("<title>")) << path.toStdString();
    for (const QRegularExpressionMatch& match : link.globalMatch(html)) {
      const QString target = match.captured(1);
      // "device.html#keys" splits into "device.html" and "keys"; without a '#' the anchor is
      // empty.
      const QString pageName = target.section('#', 0, 0);
      const QString anchor = target.section('#', 1);
      // A link such as "#keys" has no page name and refers to the page itself. Every target is
      // looked up as a file in the help folder, so a link to a web address would fail the test.
      QFile linked(QDir(kHelpFolder).filePath(pageName.isEmpty() ? QFileInfo(path).fileName() : pageName));
      ASSERT_TRUE(linked.open(QIODevice::ReadOnly)) << path.toStdString() << " -> " << target.toStdString();
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(QString::fromUtf8(linked.readAll()).contains("id=\"" + anchor + "\""))
            << path.toStdString() << " -> " << target.toStdString();
      }
    }
  }
  // A wrong folder would give no pages and let the loop pass without checking anything; this lower
  // bound catches that.
  EXPECT_GE(count, 14);
}

}  // namespace
