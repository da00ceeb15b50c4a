#pragma once
// The main window's stand-in for the benchmarks that draw in the view's own
// window: the application object on Qt's GLX integration, and a shown window
// the size the main window is on a 1280 x 1024 screen round a view of
// kViewWidth x kViewHeight (screen width - 20 by screen height - 220).
#include <QApplication>
#include <QWidget>

namespace benchwindow {

constexpr int kViewWidth = 1260;
constexpr int kViewHeight = 804;

class MainWindowStandIn {
 public:
  MainWindowStandIn(int& argc, char** argv);
  QWidget* widget() { return &window_; }

 private:
  // Made before the application object, which reads the platform choice.
  struct GlxPlatform {
    GlxPlatform();
  } platform_;
  QApplication application_;
  QWidget window_;
};

}  // namespace benchwindow
