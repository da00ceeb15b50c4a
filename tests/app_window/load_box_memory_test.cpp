// The load box before the own analysis: what the analysis needs in memory
// against what is available, and a Cancel that leaves the run where File >
// Open starts.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <filesystem>

#include "dialog_turns.h"
#include "platform/system/memory.h"
#include "platform/ui/scripted_prompter.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// The macro has to expand to a string literal, as it is joined to the file name at compile time.
const QString k1crn = QStringLiteral(CORVANE_TEST_DATA_DIR "/1CRN.pdb");

// The fixture runs File > Open on a real window with every dialog answered from a list of steps,
// and replaces the memory query so that the load box sees a chosen amount.
class LoadBoxMemoryTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(showWindow("0\n"));
    // The folder has to exist before a dialog can choose it, and the test later asks whether it is
    // still empty.
    fs::create_directories(results());
  }
  void TearDown() override {
    // The replaced query is not tied to the window, so it is taken back here, also after a failed
    // test, or later tests would see the invented amount.
    sys::setMemoryQuery({});
    WindowTest::TearDown();
  }

  fs::path results() const { return home / "results"; }

  void open(std::vector<DialogStep> steps) {
    // Counted before the list is moved into the turns, which leaves steps unspecified.
    const int count = static_cast<int>(steps.size());
    // The turns have to stand before openFile, because the dialogs come up while that call is
    // still running. An equal count afterwards shows that no step was left unused.
    DialogTurns turns(std::move(steps));
    window->openFile();
    EXPECT_EQ(turns.answered(), count) << "dialogs answered";
  }

  // The steps up to the load box.
  std::vector<DialogStep> upToTheLoadBox() const {
    return {click("loadFromCorv"), choose({k1crn}), typeCutoff(QStringLiteral("12")),
            choose({QString::fromStdString(results().string())})};
  }

  ui::ScriptedPrompter prompter;
};

// 1CRN has 46 nodes: three 138 x 138 matrices of doubles, 457056 bytes.
TEST_F(LoadBoxMemoryTest, TooLittleMemoryLeavesOnlyCancelWhichReturnsToAnEnabledOpen) {
  // 400000 bytes are 390.6 KB, less than the 457056 bytes (446.3 KB) needed, so the box must
  // refuse to start.
  sys::setMemoryQuery([] { return std::uint64_t{400000}; });
  std::vector<DialogStep> steps = upToTheLoadBox();
  steps.push_back([](QWidget* box) {
    const QLabel* memory = box->findChild<QLabel*>(QStringLiteral("memoryLabel"));
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->isHidden());
    EXPECT_EQ(memory->text(),
              QStringLiteral("Memory needed: 446.3 KB (three 138 x 138 matrices); available: 390.6 KB.\n"
                             "There is not enough memory for the normal mode analysis of 46 nodes."));
    EXPECT_FALSE(box->findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    box->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("load_box_memory.png"));
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
  });
  open(std::move(steps));
  // Cancel has to undo what the opening began: both Open entries work again, nothing is rendered,
  // and the text and title are those of an idle window.
  EXPECT_TRUE(window->openToolStripMenuItem->isEnabled());
  EXPECT_TRUE(window->openSessionToolStripMenuItem->isEnabled());
  EXPECT_FALSE(window->renderingXRK);
  EXPECT_EQ(window->infoText->text(), QZR::Form1::startText());
  EXPECT_EQ(window->windowTitle().indexOf(QStringLiteral("PDB code")), -1);
  EXPECT_TRUE(fs::is_empty(results())) << "no analysis, no files";

  // With memory enough the next Open analyses the molecule to the end.
  sys::setMemoryQuery([] { return std::uint64_t{16} << 30; });
  // The first list was moved away, so the steps are built anew. 16 << 30 is 2^34 bytes, which the
  // label shows as 16.0 GB, now without the sentence about too little memory.
  std::vector<DialogStep> again = upToTheLoadBox();
  again.push_back([](QWidget* box) {
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("memoryLabel"))->text(),
              QStringLiteral("Memory needed: 446.3 KB (three 138 x 138 matrices); available: 16.0 GB."));
    QPushButton* start = box->findChild<QPushButton*>(QStringLiteral("okButton"));
    EXPECT_TRUE(start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
  });
  // A further dialog comes after the load box and is accepted with its own okButton.
  again.push_back(click("okButton"));
  open(std::move(again));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane - PDB code: 1CRN"));
  EXPECT_FALSE(window->openToolStripMenuItem->isEnabled());
  EXPECT_TRUE(fs::exists(results() / "1CRN.hdv"));
  EXPECT_TRUE(window->view().getXRK_loaded());
}

}  // namespace
}  // namespace windowtest
