#include "app/dialogs/about.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "modal_driver.h"

namespace {

TEST(About, UntitledBoxWithTheVersionClosesByItsCloseBox) {
  QWidget parent;
  parent.setGeometry(100, 100, 900, 700);
  parent.show();
  QZR::About about(&parent);
  EXPECT_TRUE(about.windowTitle().isEmpty());
  EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(about.findChild<QGroupBox*>()->title(), "About");
  EXPECT_EQ(about.findChildren<QLabel*>().front()->text(), "Software Version: Alpha 0.1");
  testqt::whenModalShown([&parent](QWidget* modal) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
    // Without a window manager Qt guesses the frame around the box, so the
    // centre is only near the parent's.
    EXPECT_TRUE(parent.frameGeometry().contains(modal->frameGeometry()));
    EXPECT_LE(std::abs(modal->frameGeometry().center().x() - parent.frameGeometry().center().x()), 12);
    modal->close();
  });
  EXPECT_EQ(about.exec(), QDialog::Rejected);
}

}  // namespace
