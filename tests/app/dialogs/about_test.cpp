#include "app/dialogs/about.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "modal_driver.h"
#include "platform/system/paths.h"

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
  // The last line tells where help is, and the README it names ships beside
  // the program.
  const QString help = about.findChildren<QLabel*>().back()->text();
  EXPECT_TRUE(help.contains("F1") && help.contains("Help menu")) << help.toStdString();
  EXPECT_TRUE(help.contains("README.md"));
  EXPECT_TRUE(std::filesystem::is_regular_file(sys::executableFolder() / "README.md"));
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
