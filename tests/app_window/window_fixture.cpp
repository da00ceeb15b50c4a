/*
 * Gives the window tests one QApplication for the whole run and each test an empty home folder
 * named after it. SetUp points HOME there before a window is made, and showWindow writes the
 * configuration first, then makes and shows the window and waits until it is exposed. The helpers
 * share home and window, which TearDown clears.
 */
#include "window_fixture.h"

#include <dlfcn.h>

#include <QApplication>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/dialogs/tutorial_pop_up.h"
#include "dialog_turns.h"
#include "view/view_window.h"

namespace windowtest {
namespace {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // Mesa's driver is unloaded before LeakSanitizer reports the little it
    // keeps until exit, and frames of an unloaded library match no
    // suppression: it stays loaded.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    // This and the variable below come before the QApplication, whose constructor loads the
    // platform plugin; a platform chosen later would have no effect.
    OpenGLForm::preferGlxPlatform();
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    application_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { application_.reset(); }

 private:
  // QApplication keeps a reference to argc and needs argv for as long as it lives, so both are
  // members, declared ahead of application_.
  int argc_ = 1;
  char name_[24] = "app_window_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void WindowTest::SetUp() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  home = std::filesystem::temp_directory_path() / ("corvane_home_" + std::string(test->name()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  qputenv("HOME", home.string().c_str());
}

void WindowTest::TearDown() {
  // The window is destroyed while its home folder still exists.
  window.reset();
  std::filesystem::remove_all(home);
}

void WindowTest::writeConfig(const std::string& content) {
  std::filesystem::create_directories(configFolder());
  std::ofstream(configFile(), std::ios::binary) << content;
}

std::string WindowTest::readConfig() const {
  // A missing file reads as an empty string, since the unopened stream yields no characters.
  std::ifstream in(configFile(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WindowTest::makeWindow() { window = std::make_unique<QZR::Form1>(); }

void WindowTest::showNewWindow() {
  makeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void WindowTest::showWindow(const std::string& config) {
  writeConfig(config);
  showNewWindow();
}

void WindowTest::loadTutorialPair() {
  DialogTurns turns({click("browseForInternalFile"),
                     choose({inTutorialFolder("1CRN.hdv"), inTutorialFolder("1CRN.ppy")}), click("okButton")});
  window->openFile();
  ASSERT_EQ(turns.left(), 0);
}

QString WindowTest::inTutorialFolder(const char* name) {
  return QZR::tutorialFolder() + QLatin1Char('/') + QLatin1String(name);
}

}  // namespace windowtest
