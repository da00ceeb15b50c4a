// The window as it opens: the welcome panel above the idle video, and the
// view clear of the docked tab control. The picture is kept as a PNG in the
// test's build folder.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "window_fixture.h"

namespace windowtest {
namespace {

QWidget* viewContainer(QWidget& window) {
  for (QWidget* child : window.findChildren<QWidget*>())
    if (QByteArray(child->metaObject()->className()) == "QWindowContainer") return child;
  return nullptr;
}

// Share of the pixels of the area (window coordinates) with exactly this colour.
double shareOf(const QImage& image, const QRect& area, QRgb colour) {
  int hits = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) hits += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return static_cast<double>(hits) / (area.width() * area.height());
}

int distinctColours(const QImage& image, const QRect& area) {
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return static_cast<int>(colours.size());
}

TEST_F(WindowTest, StartUpShowsTheWelcomePanelOverTheIdleVideo) {
  makeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTest::qWait(600);  // ticks draw the idle video meanwhile

  const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QStringLiteral("form1_startup.png")));

  const QSize screen = QApplication::primaryScreen()->size();
  QWidget* view = viewContainer(*window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->pos(), QPoint(10, 30));
  EXPECT_EQ(view->width(), screen.width() - 20);
  EXPECT_LE(view->height(), screen.height() - 220);
  const QPoint tabTop = window->tabControl1->mapTo(window.get(), QPoint(0, 0));
  EXPECT_LE(view->geometry().bottom(), tabTop.y()) << "the view stays above the docked bars";

  const QRect panel = window->tutorialWindow->geometry();
  EXPECT_EQ(panel.topLeft(), QPoint(screen.width() / 4, screen.height() / 4));
  EXPECT_EQ(panel.size(), QSize(783, 486));
  EXPECT_GT(shareOf(shot, panel.adjusted(8, 40, -8, -8), qRgb(105, 105, 105)), 0.5)
      << "the panel's dim grey stands over the view";

  // Left of the panel, the view shows the video: neither the white clear
  // colour nor one flat colour.
  const QRect video(view->x() + 20, view->y() + 20, panel.left() - view->x() - 40, view->height() - 40);
  ASSERT_GT(video.width(), 20);
  EXPECT_LT(shareOf(shot, video, qRgb(255, 255, 255)), 0.9);
  EXPECT_GT(distinctColours(shot, video), 8);
}

}  // namespace
}  // namespace windowtest
