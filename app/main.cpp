// Pelorin: the Corvane program. Arguments are not read.
#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "app/dialogs/qt_prompter.h"
#include "app/scripted_run/scripted_run.h"
#include "app/window/form1.h"
#include "view/view_window.h"

int main(int argc, char** argv) {
  OpenGLForm::preferGlxPlatform();
  QApplication application(argc, argv);
  // QApplication takes the C library's locale from the environment; files
  // are read and written with the C number format.
  std::setlocale(LC_NUMERIC, "C");
  QZR::QtPrompter prompter;
  ui::setPrompter(&prompter);
  QZR::Form1 window;
  window.show();
  // Only the end-to-end test sets it.
  if (const char* script = std::getenv("CORVANE_TEST_SCRIPT"); script != nullptr && *script != '\0')
    if (!QZR::startScriptedRun(window, script)) return 1;
  QApplication::exec();
  ui::setPrompter(nullptr);
  return 0;
}
