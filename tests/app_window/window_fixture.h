#pragma once
// The real main window in a home folder of its own, so that every test
// starts from the configuration file it writes itself.
#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <memory>
#include <string>

#include "app/window/form1.h"

namespace windowtest {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path configFolder() const { return home / "CorvaneConfig"; }
  std::filesystem::path configFile() const { return configFolder() / "CConf"; }
  void writeConfig(const std::string& content);
  std::string readConfig() const;
  void makeWindow();
  // The window made, shown and exposed.
  void showNewWindow();
  // The window made with this configuration file and shown.
  void showWindow(const std::string& config);
  // 1CRN opened from the tutorial's processed pair, its dialogs answered.
  void loadTutorialPair();
  static QString inTutorialFolder(const char* name);

  std::filesystem::path home;
  std::unique_ptr<QZR::Form1> window;
};

}  // namespace windowtest
