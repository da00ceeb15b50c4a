// One QApplication for every test of the program, made when the tests start
// (not when they are only listed, which must work without a display).
// The program runs in a German number format so that tests show the user's
// locale at work: "7,5" is seven and a half.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <memory>

namespace {

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    qputenv("LC_ALL", "de_DE.UTF-8");
    // The dialogs need no session bus; looking for a missing one makes
    // libdbus keep an error buffer that LeakSanitizer reports.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    application_ = std::make_unique<QApplication>(argc_, argv_);
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "corvane_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
