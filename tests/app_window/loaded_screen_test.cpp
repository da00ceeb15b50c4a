// The window with 1CRN loaded from its processed files: the network drawn in
// the view in place of the idle video. The picture is kept as a PNG in the
// test's build folder.
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <set>

#include "dialog_turns.h"
#include "platform/system/paths.h"
#include "platform/ui/scripted_prompter.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

QString tutorialFile(const char* name) {
  return QString::fromStdString(sys::resourcePath(std::filesystem::path("TutorialFiles") / name).string());
}

TEST_F(WindowTest, Loaded1crnIsDrawnInTheView) {
  ui::ScriptedPrompter prompter;
  writeConfig("0\n");
  makeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  {
    DialogTurns turns({click("browseForInternalFile"), choose({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}),
                       click("okButton")});
    window->openFile();
    ASSERT_EQ(turns.left(), 0);
  }
  QTest::qWait(800);
  const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QStringLiteral("form1_loaded_1crn.png")));

  // The network stands on the white clear colour of a loaded view, in more
  // than a few colours of its own.
  const QPoint tabTop = window->tabControl1->mapTo(window.get(), QPoint(0, 0));
  const QRect view(20, 40, shot.width() - 40, tabTop.y() - 60);
  int white = 0, total = 0;
  std::set<QRgb> colours;
  for (int y = view.top(); y < view.bottom(); y += 2)
    for (int x = view.left(); x < view.right(); x += 2) {
      const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
      white += c == 0xFFFFFF;
      ++total;
      colours.insert(c);
    }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_LT(white, total) << "something is drawn";
}

}  // namespace
}  // namespace windowtest
