// The save and folder dialogs as a user meets them in Qt's own file dialog:
// each save dialog is named for what it saves and lists its filter once; a
// name typed without an extension is saved with the filter's, and an
// existing file is only replaced when the user says so; the folder chooser
// says inside itself what the folder is for. Pictures are kept as PNGs.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "dialog_turns.h"
#include "modal_driver.h"
#include "platform/ui/scripted_prompter.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SaveDialogsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    showWindow("0\n");
    loadTutorialPair();
  }

  // Types the name into the live save dialog and presses Enter; `answer`,
  // when given, is expected to be asked about replacing a file.
  static void typeAndSave(QWidget* modal, const QString& name, std::function<void(QMessageBox*)> answer = {}) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    testqt::retype(nameBox, name);
    if (answer)
      testqt::whenModalShown([answer](QWidget* question) {
        auto* box = qobject_cast<QMessageBox*>(question);
        ASSERT_NE(box, nullptr) << question->metaObject()->className();
        answer(box);
      });
    QTest::keyClick(nameBox, Qt::Key_Return);
    // A refused replacement leaves the dialog open: the user cancels it.
    if (dialog->isVisible()) dialog->reject();
  }

  ui::ScriptedPrompter prompter;
};

TEST_F(SaveDialogsTest, EachSaveDialogNamesWhatItSavesAndListsItsFilterOnce) {
  struct Case {
    QAction* command;
    QString caption;
    QStringList filters;
  };
  for (const Case& c : {Case{window->saveAsToolStripMenuItem, "Save C-alpha Trace", {"C Alpha Atoms (*.pdb)"}},
                        Case{window->saveSessionToolStripMenuItem, "Save Session", {"Corvane Session File (*.qsf)"}}}) {
    SCOPED_TRACE(c.caption.toStdString());
    QString caption;
    QStringList filters;
    DialogTurns turns({choose({}, [&](const QFileDialog& dialog) {
      caption = dialog.windowTitle();
      filters = dialog.nameFilters();
    })});
    c.command->setEnabled(true);
    c.command->trigger();
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(filters, c.filters);
  }
}

TEST_F(SaveDialogsTest, ANameWithoutAnExtensionTakesTheFiltersAndAReplacementIsAsked) {
  testqt::whenModalShown([&](QWidget* modal) {
    modal->grab().save(QStringLiteral("save_c_alpha_trace_dialog.png"));
    typeAndSave(modal, QStringLiteral("trace"));
  });
  window->saveAsToolStripMenuItem->trigger();
  const fs::path trace = home / "trace.pdb";
  ASSERT_TRUE(fs::exists(trace)) << "saved without its extension";
  EXPECT_FALSE(fs::exists(home / "trace"));

  std::ofstream(trace) << "kept\n";
  bool asked = false;
  testqt::whenModalShown([&](QWidget* modal) {
    typeAndSave(modal, QStringLiteral("trace"), [&asked](QMessageBox* question) {
      asked = true;
      question->button(QMessageBox::No)->click();
    });
  });
  window->saveAsToolStripMenuItem->trigger();
  EXPECT_TRUE(asked) << "replaced without asking";
  EXPECT_EQ(contentOf(trace), "kept\n");
}

TEST_F(WindowTest, TheFolderChooserSaysInsideWhatTheFolderIsFor) {
  ui::ScriptedPrompter prompter;
  showWindow("0\n");
  QString inside;
  QString title;
  DialogTurns turns({click("loadFromCorv"), choose({inTutorialFolder("1CRN.pdb")}), typeCutoff(QStringLiteral("11")),
                     choose({QString::fromStdString(home.string())},
                            [&](const QFileDialog& dialog) {
                              title = dialog.windowTitle();
                              if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("titleInside"))) {
                                inside = label->isHidden() ? QString() : label->text();
                                const_cast<QFileDialog&>(dialog).grab().save(QStringLiteral("folder_chooser.png"));
                              }
                            }),
                     click("okButton"), click("okButton")});
  window->openFile();
  EXPECT_EQ(turns.left(), 0);
  EXPECT_TRUE(title.startsWith(QStringLiteral("Select folder to save normal mode analysis results")));
  EXPECT_EQ(inside, title);
}

}  // namespace
}  // namespace windowtest
