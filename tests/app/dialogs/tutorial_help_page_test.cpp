// The help page of the welcome panel tells when the tutorial window opens,
// in the words of the buttons that open it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "app/dialogs/data_ops.h"

namespace {

QString tutorialPage() {
  QFile file(QDir(CORVANE_TEST_DATA_DIR "/../../resources/Help").filePath("tutorial.html"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QString::fromUtf8(file.readAll());
}

TEST(TutorialHelpPage, SaysTheTutorialReturnsOnlyFromTheSavedFilesButton) {
  const QString page = tutorialPage();
  EXPECT_FALSE(page.contains("comes back when the next step needs it"));
  EXPECT_TRUE(page.contains("does not come back by itself after every step"));
  QZR::DataOps dialog;
  for (const char* name : {"browseForInternalFile", "loadFromCorv"}) {
    const auto* button = dialog.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(page.contains("<b>" + button->text() + "</b>")) << button->text().toStdString();
  }
}

}  // namespace
