// Start-up reads the welcome setting from $HOME/CorvaneConfig/CConf, or
// creates the file; the welcome panel's buttons rewrite it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/dialogs/tutorial_pop_up.h"
#include "tests/support/console_capture.h"
#include "modal_driver.h"
#include "platform/ui/scripted_prompter.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

TEST_F(WindowTest, FirstStartCreatesTheFolderAndTheFileWithOneAndShowsTheWelcomePanel) {
  makeWindow();
  EXPECT_TRUE(std::filesystem::is_directory(configFolder()));
  EXPECT_EQ(readConfig(), "1\n");
  EXPECT_FALSE(window->tutorialWindow->isHidden());
  EXPECT_TRUE(window->tutorialWindow->isEnabled());
  EXPECT_EQ(namesIn(configFolder()), std::set<std::string>{"CConf"});
}

// A content of the configuration file and whether the welcome panel must be shown for it.
struct FirstLine {
  const char* content;
  bool shown;
};

class WelcomeLineTest : public WindowTest, public testing::WithParamInterface<FirstLine> {};

TEST_P(WelcomeLineTest, OnlyAFirstLineOfExactlyOneShowsThePanel) {
  writeConfig(GetParam().content);
  testconsole::capture();
  makeWindow();
  const std::string console = testconsole::captured();
  EXPECT_EQ(!window->tutorialWindow->isHidden(), GetParam().shown);
  EXPECT_NE(console.find("That path exists already."), std::string::npos);
  EXPECT_NE(console.find("That file exists already. " + configFile().string() + "\n"), std::string::npos);
  EXPECT_EQ(readConfig(), GetParam().content) << "reading leaves the file as it was";
}

// A carriage return at the end of the line is ignored and later lines do not count, so "1\r\n" and
// "1\n0\n" show the panel. Spaces are not trimmed and a leading 1 is not enough, so "1 \n", " 1\n"
// and "10\n" hide it, as does an empty file.
INSTANTIATE_TEST_SUITE_P(Lines, WelcomeLineTest,
                         testing::Values(FirstLine{"1\n", true}, FirstLine{"1\r\n", true}, FirstLine{"1", true},
                                         FirstLine{"1\n0\n", true}, FirstLine{"0\n", false}, FirstLine{"0\r\n", false},
                                         FirstLine{"\n", false}, FirstLine{"", false}, FirstLine{"1 \n", false},
                                         FirstLine{" 1\n", false}, FirstLine{"10\n", false}));

// Root reads any plain file: a socket is a file that exists and that no one
// can open for reading.
TEST_F(WindowTest, AFileThatCannotBeReadShowsTheMessageBoxAndHidesThePanel) {
  std::filesystem::create_directories(configFolder());
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array and strcpy checks no bounds, so the path and its terminating zero
  // must fit.
  ASSERT_LT(configFile().string().size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, configFile().c_str());
  // bind is the call that creates the socket's entry in the file system.
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  // Must exist before the window, whose constructor already shows the message box.
  ui::ScriptedPrompter prompter;
  makeWindow();
  // Closing the descriptor does not remove the file, so the name stays taken.
  close(socketFd);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Cannot find configuration file!");
  EXPECT_EQ(prompter.messages()[0].caption, "Corvane initilization error");
  EXPECT_EQ(prompter.messages()[0].buttons, ui::Buttons::OK);
  EXPECT_EQ(prompter.messages()[0].icon, ui::Icon::Warning);
  EXPECT_TRUE(window->tutorialWindow->isHidden());
}

// The box runs an event loop: no frame may be drawn before the view exists.
class TimerWatchingPrompter final : public ui::Prompter {
 public:
  // Registers itself as the program's prompter and takes itself out again when destroyed. It
  // therefore has to live through makeWindow() and must not overlap with another prompter.
  TimerWatchingPrompter() { ui::setPrompter(this); }
  ~TimerWatchingPrompter() override { ui::setPrompter(nullptr); }
  ui::Result showMessage(const ui::MessageBox&) override {
    // Searches the top-level widgets because the fixture's window pointer is not set while the
    // constructor is still running. A timer not yet created is simply not found, and |= keeps a
    // running timer on record over several boxes.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* timer = top->findChild<QTimer*>(QStringLiteral("timer1"))) timerRunning |= timer->isActive();
    ++shown;
    return ui::Result::OK;
  }
  std::optional<std::string> askText(const ui::TextQuestion&) override { return std::nullopt; }
  std::optional<double> askNumber(const ui::NumberQuestion&) override { return std::nullopt; }
  bool timerRunning = false;
  int shown = 0;
};

TEST_F(WindowTest, TheFrameTimerStartsOnlyOnceConstructionHasEnded) {
  std::filesystem::create_directories(configFolder());
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, configFile().c_str());
  // The socket under the file's name makes the message box appear in the middle of construction,
  // which is the moment to be watched.
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  TimerWatchingPrompter prompter;
  makeWindow();
  close(socketFd);
  // Without this count the next check would prove nothing: timerRunning also stays false when no
  // box is shown.
  EXPECT_EQ(prompter.shown, 1);
  EXPECT_FALSE(prompter.timerRunning);
  EXPECT_TRUE(window->timer1->isActive());
  EXPECT_EQ(window->timer1->interval(), 10);
}

TEST_F(WindowTest, AFileInPlaceOfTheFolderIsReportedAndStartUpGoesOn) {
  // A plain file under the folder's name makes creating the folder fail, and then creating the
  // file inside it.
  std::ofstream(configFolder()) << "not a folder";
  testconsole::capture();
  makeWindow();
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("The directory creation process failed: "), std::string::npos) << console;
  EXPECT_NE(console.find("The file creation process failed: "), std::string::npos) << console;
  EXPECT_FALSE(window->tutorialWindow->isHidden());
}

TEST_F(WindowTest, AFolderInPlaceOfTheFileIsReportedAndLeftAlone) {
  // Creates the folder and, inside it, a directory with the name of the configuration file.
  std::filesystem::create_directories(configFile());
  testconsole::capture();
  makeWindow();
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("The file creation process failed: "), std::string::npos) << console;
  EXPECT_TRUE(std::filesystem::is_directory(configFile()));
  EXPECT_FALSE(window->tutorialWindow->isHidden());
}

// A button, the state of the check box, and the text the file must then hold: ticked gives "0\n",
// unticked "1\n".
struct ButtonCase {
  const char* button;
  bool doNotShow;
  const char* written;
};

class WelcomeButtonTest : public WindowTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(WelcomeButtonTest, BothButtonsHideThePanelAndWriteTheBoxesChoice) {
  makeWindow();
  window->showOnLoadCheckBox->setChecked(GetParam().doNotShow);
  // The driver is armed before the click, since click() returns only after the dialog it opens has
  // closed. Each button leads to a different dialog, and the cast in the action checks that the
  // right one came up.
  if (std::string(GetParam().button) == "viewTutorial")
    testqt::whenModalShown([](QWidget* modal) {
      ASSERT_NE(qobject_cast<QZR::TutorialPopUp*>(modal), nullptr);
      modal->findChild<QPushButton*>(QStringLiteral("closeTutorial"))->click();
    });
  else  // "Continue to Open a File" goes on to the data source dialog
    testqt::whenModalShown([](QWidget* modal) {
      ASSERT_NE(qobject_cast<QZR::DataOps*>(modal), nullptr);
      modal->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    });
  window->findChild<QPushButton*>(QString::fromLatin1(GetParam().button))->click();
  EXPECT_TRUE(window->tutorialWindow->isHidden());
  EXPECT_FALSE(window->tutorialWindow->isEnabled());
  EXPECT_EQ(readConfig(), GetParam().written);
}

// Both buttons with both states of the box, so neither button can ignore the choice.
INSTANTIATE_TEST_SUITE_P(Buttons, WelcomeButtonTest,
                         testing::Values(ButtonCase{"skipTutorial", true, "0\n"},
                                         ButtonCase{"skipTutorial", false, "1\n"},
                                         ButtonCase{"viewTutorial", true, "0\n"},
                                         ButtonCase{"viewTutorial", false, "1\n"}));

// Leaving the panel rewrites the file; what interrupted rewrites left
// beside it goes, and a rewrite that fails is said on the console as at
// first start.
TEST_F(WindowTest, RewritesFromTheWelcomePanelLeaveOnlyTheFileAndAFailureIsReported) {
  makeWindow();
  for (const char* leftover : {"CConf.2147483647-0.tmp", "CConf.tmp", "CConf.old"})
    std::ofstream(configFolder() / leftover) << "left behind";
  window->showOnLoadCheckBox->setChecked(true);
  const auto closeTutorial = [](QWidget* modal) {
    modal->findChild<QPushButton*>(QStringLiteral("closeTutorial"))->click();
  };
  testqt::whenModalShown(closeTutorial);
  window->viewTutorial->click();
  EXPECT_EQ(readConfig(), "0\n");
  EXPECT_EQ(namesIn(configFolder()), std::set<std::string>{"CConf"});

  std::filesystem::remove(configFile());
  std::filesystem::create_directory(configFile());
  window->viewTutorialToolStripMenuItem->trigger();
  testconsole::capture();
  testqt::whenModalShown(closeTutorial);
  window->viewTutorial->click();
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("The file creation process failed: "), std::string::npos) << console;
  EXPECT_TRUE(std::filesystem::is_directory(configFile()));
}

TEST_F(WindowTest, TheTutorialButtonHandsThePopUpToTheDataSourceDialog) {
  makeWindow();
  // The action closes the pop-up from inside its event loop; inTutorial is read after click() has
  // returned.
  testqt::whenModalShown(
      [](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("closeTutorial"))->click(); });
  window->viewTutorial->click();
  EXPECT_TRUE(window->inTutorial);
}

TEST_F(WindowTest, HelpViewTutorialShowsThePanelAgainWhateverTheFileSays) {
  // The file says not to show the panel, which separates the menu's effect from that of start-up.
  // The last check makes sure that showing it does not rewrite the setting.
  writeConfig("0\n");
  makeWindow();
  ASSERT_TRUE(window->tutorialWindow->isHidden());
  window->viewTutorialToolStripMenuItem->trigger();
  EXPECT_FALSE(window->tutorialWindow->isHidden());
  EXPECT_TRUE(window->tutorialWindow->isEnabled());
  EXPECT_EQ(readConfig(), "0\n");
}

}  // namespace
}  // namespace windowtest
