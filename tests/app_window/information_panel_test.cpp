// What a new user reads on the loaded window: the "Current Information" box
// whole, with its units' raised and lowered parts readable; S in one form;
// the "Save Forces" toggle's state plain on the dark page; the help window
// over the main window. Pictures are kept as PNGs in the build folder.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTextEdit>
#include <cmath>

#include "app/dialogs/help_viewer.h"
#include "platform/ui/scripted_prompter.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

constexpr int kRaisedReach = 4;

// The rows of white ink of the box's picture under a piece of its text.
struct Ink {
  int top = -1;
  int bottom = -1;
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

class InformationPanelTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    showWindow("0\n");
  }

  QTextEdit* box() const { return window->realTimeForceBox2; }

  // Waits for the timer to rebuild the panels.
  void awaitPanel() {
    box()->clear();
    ASSERT_TRUE(QTest::qWaitFor([this] { return box()->toPlainText().startsWith(QStringLiteral("RC : ")); }, 20000));
  }

  // The ink of `length` characters from the first `text` of the box.
  Ink inkOf(const QImage& shot, const QString& text, int length) const {
    const int at = box()->toPlainText().indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    QTextCursor cursor(box()->document());
    cursor.setPosition(at);
    const QRect first = box()->cursorRect(cursor);
    cursor.setPosition(at + length);
    const QRect last = box()->cursorRect(cursor);
    const QPoint offset = box()->viewport()->mapTo(box(), QPoint(0, 0));
    // From a little above the line, where a raised run reaches, to the next
    // line, which the lowered runs reach.
    const int lineTop = box()->cursorRect(QTextCursor(cursor.block())).top();
    const QTextBlock next = cursor.block().next();
    const int lineEnd =
        next.isValid() ? box()->cursorRect(QTextCursor(next)).top() : lineTop + first.height() + kRaisedReach;
    Ink ink;
    for (int y = lineTop - kRaisedReach + offset.y(); y < lineEnd + offset.y(); ++y)
      for (int x = first.left() + offset.x() + 1; x < last.left() + offset.x(); ++x) {
        if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
        if (qGray(shot.pixel(x, y)) < 170) continue;
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
      }
    return ink;
  }

  ui::ScriptedPrompter prompter;
};

TEST_F(InformationPanelTest, TheCurrentInformationBoxShowsAllItsLinesAndReadableUnits) {
  ASSERT_EQ(QApplication::primaryScreen()->size(), QSize(1280, 1024));
  loadTutorialPair();
  window->tabControl1->setCurrentWidget(window->elasticNetworkTab);
  awaitPanel();
  QTest::qWait(50);
  const QImage shot = box()->grab().toImage();
  ASSERT_TRUE(shot.save(QStringLiteral("current_information_box.png")));
  ASSERT_TRUE(window->tabControl1->grab().save(QStringLiteral("current_information_page.png")));

  // Every line is there and none is wrapped or cut, in a window that fits
  // the screen.
  EXPECT_LE(window->tabControl1->width(), 1280);
  const QTextDocument& text = *box()->document();
  EXPECT_EQ(text.blockCount(), 6) << box()->toPlainText().toStdString();
  EXPECT_EQ(text.lineCount(), 6) << "a line wraps";
  EXPECT_LE(text.size().height(), box()->viewport()->height()) << "the last lines are cut off";
  EXPECT_LE(text.idealWidth(), box()->viewport()->width());

  // "-1" raised, "atom" lowered, both at a readable size.
  const Ink kcal = inkOf(shot, QStringLiteral("kcal"), 4);
  const Ink power = inkOf(shot, QStringLiteral("-1"), 2);
  EXPECT_GE(power.height(), kcal.height() / 2) << "the superscript is tiny";
  EXPECT_LT(power.bottom, kcal.bottom - 2) << "the superscript is not raised";
  const Ink scaling = inkOf(shot, QStringLiteral("Scaling"), 7);
  const Ink atom = inkOf(shot, QStringLiteral("atom"), 4);
  EXPECT_GE(atom.height(), scaling.height() / 2) << "the subscript is tiny";
  EXPECT_GT(atom.bottom, scaling.bottom) << "the subscript is not lowered";
}


// The mean grey of the middle of a widget's picture.
double meanGrey(const QImage& picture) {
  const QRect middle = picture.rect().adjusted(picture.width() / 4, picture.height() / 4, -picture.width() / 4,
                                               -picture.height() / 4);
  double sum = 0.0;
  for (int y = middle.top(); y <= middle.bottom(); ++y)
    for (int x = middle.left(); x <= middle.right(); ++x) sum += qGray(picture.pixel(x, y));
  return sum / (middle.width() * middle.height());
}

TEST_F(InformationPanelTest, SaveForcesLooksPlainlyDifferentTicked) {
  loadTutorialPair();
  // As the device's first entry leaves it.
  window->setPageEnabled(window->elasticNetworkTab, true);
  window->tabControl1->setCurrentWidget(window->elasticNetworkTab);
  QPushButton* toggle = window->saveForces;
  ASSERT_FALSE(toggle->isChecked());
  const QImage off = toggle->grab().toImage();
  QTest::mouseClick(toggle, Qt::LeftButton);
  ASSERT_TRUE(toggle->isChecked());
  const QImage on = toggle->grab().toImage();
  ASSERT_TRUE(window->tabControl1->grab().save(QStringLiteral("save_forces_ticked.png")));
  EXPECT_GT(std::abs(meanGrey(on) - meanGrey(off)), 30.0) << "ticked and unticked look alike";
}

// The panels' S for the examples of its display form: a mantissa of 1 or
// more and a power of ten; what cannot be scaled up keeps the power 0.
TEST_F(InformationPanelTest, TheScalingFactorShowsAsMantissaAndPowerOfTen) {
  struct Case {
    double S;
    const char* shown;
  };
  for (const Case c : {Case{0.05, "5 * 10-2"}, Case{2.5, "2.5 * 100"}, Case{0.0, "0 * 100"},
                       Case{-0.5, "-0.5 * 100"}, Case{HUGE_VAL, "inf * 100"}, Case{0.00123456, "1.235 * 10-3"}}) {
    SCOPED_TRACE(c.S);
    window->setDisplayedScale(c.S);
    window->renderingXRK = true;
    awaitPanel();
    EXPECT_NE(box()->toPlainText().indexOf(QStringLiteral("(Satom ): ") + QString::fromLatin1(c.shown)), -1)
        << box()->toPlainText().toStdString();
  }
}

// The haptic S reads the same after a load as after the slider or a
// restored session set it.
TEST_F(InformationPanelTest, TheHapticScaleHasOneForm) {
  loadTutorialPair();
  const QString label = QStringLiteral("Haptic Scaling Factor (S         ):  1.0");
  EXPECT_EQ(window->dispCurrentForceLbl->text(), label);
  window->forceMagSlider->setSliderPosition(10);
  window->forceMagSlider_Scroll();
  EXPECT_EQ(window->dispCurrentForceLbl->text(), label);
}

TEST_F(InformationPanelTest, TheHelpOpensOverTheMainWindow) {
  window->indexToolStripMenuItem->trigger();
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QZR::HelpViewer")) help = w;
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_TRUE(window->geometry().contains(help->geometry())) << "not over the main window";
  EXPECT_GT(help->y(), window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y())
      << "over the menu bar";
  ASSERT_TRUE(help->grab().save(QStringLiteral("help_over_main_window.png")));
  help->close();
}

// What the help says about the device, the start of a load and the export.
TEST_F(InformationPanelTest, TheHelpSaysWhichButtonIsWhichAndWhereTheMoleculeStarts) {
  window->indexToolStripMenuItem->trigger();
  QZR::HelpViewer* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<QZR::HelpViewer*>(w)) help = viewer;
  ASSERT_NE(help, nullptr);
  const auto page = [help](const char* name) {
    help->showTopic(QString::fromLatin1(name));
    return help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"))->toPlainText();
  };
  const QString device = page("device.html");
  help->grab().save(QStringLiteral("help_device_page.png"));
  for (const char* said : {"4\nthe pull button", "1\nthe rotate button", "about 40 Å behind the cube",
                           "against the back wall of the cube for about 9 seconds",
                           "through the right wall the molecule moves left",
                           "through the back wall it comes forward towards you"})
    EXPECT_NE(device.indexOf(QString::fromUtf8(said)), -1) << said << "\n" << device.toStdString();
  EXPECT_EQ(device.indexOf(QStringLiteral("moves the molecule in that direction")), -1);
  const QString exported = page("export.html");
  EXPECT_NE(exported.indexOf(QStringLiteral("in the model's sign, which is the opposite of the pull")), -1)
      << exported.toStdString();
  help->close();
}

}  // namespace
}  // namespace windowtest
