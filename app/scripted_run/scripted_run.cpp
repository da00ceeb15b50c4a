#include "app/scripted_run/scripted_run.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "app/scripted_run/script_commands.h"
#include "app/window/form1.h"
#include "haptics/haptics.h"
#include "haptics/molecule_frame.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/hdal/simulated_device.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr int kPollMilliseconds = 20;

[[noreturn]] void fail(const ScriptCommand& c, const std::string& why) {
  // `_Exit` need not flush open streams, so the output is written out first.
  std::cout.flush();
  std::cerr << "scripted run: line " << c.line << " (" << c.text << "): " << why << std::endl;
  std::fflush(nullptr);
  // The device and simulation threads are still running: no destructor may
  // run under them.
  std::_Exit(1);
}

// Nodes whose force stays on the network after its release.
int keptForces(Form1& window) {
  int kept = 0;
  for (const Atom* atom : window.view().getAtomContactList())
    if (!atom->oldKcalForce.isZero()) ++kept;
  return kept;
}

double largestDeviceForce() {
  double largest = 0.0;
  for (const hdal::sim::Force& f : hdal::sim::forceLog())
    largest = std::max(largest, std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
  return largest;
}

class ScriptedRun {
 public:
  ScriptedRun(Form1& window, Script script) : window_(window), script_(std::move(script)) {}

  void runNext() {
    if (next_ >= script_.commands.size()) {
      ScriptCommand end;
      end.text = "end of script";
      fail(end, "the script ends without exit");
    }
    const ScriptCommand& c = script_.commands[next_++];
    std::cout << "scripted run: " << c.text << std::endl;
    if (c.verb == "trigger") trigger(c);
    if (c.verb == "start") start(c);
    if (c.verb == "await-status") return awaitStatus(c);
    if (c.verb == "open-menu") openMenu(c);
    if (c.verb == "wait") return after(*countOf(c.words[0]));
    if (c.verb == "await-enabled") return awaitEnabled(c);
    if (c.verb == "await-kept-forces") return awaitKeptForces(c);
    if (c.verb == "await-device-time") return awaitDeviceTime(c);
    if (c.verb == "screenshot") screenshot(c);
    if (c.verb == "report-nodes") reportNodes();
    if (c.verb == "mouse") mouse(c);
    if (c.verb == "report-device")
      std::cout << "scripted run: largest device force " << largestDeviceForce() << " N, kept forces "
                << keptForces(window_) << std::endl;
    if (c.verb == "exit") return window_.exitToolStripMenuItem_Click();
    after(0);
  }

 private:
  void after(int milliseconds) {
    QTimer::singleShot(milliseconds, [this] { runNext(); });
  }

  // Polls until the condition holds, or fails the command at its timeout.
  void awaitCondition(const ScriptCommand& c, int timeout, std::function<bool()> holds) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [this, &c, timeout, holds = std::move(holds), clock, poll] {
      // The condition is tested before the clock, so it gets at least one try and a late success
      // still counts. With a timeout of 50 the tries come near 0, 20, 40 and 60, and the last ends
      // the run if it does not hold.
      if (holds()) return runNext();
      if (clock->elapsed() > timeout) fail(c, "timed out");
      QTimer::singleShot(kPollMilliseconds, [poll] { (*poll)(); });
    };
    (*poll)();
  }

  QObject* named(const ScriptCommand& c) {
    QObject* target = window_.findChild<QObject*>(QString::fromStdString(c.words[0]));
    if (target == nullptr) fail(c, "the main window has no " + c.words[0]);
    return target;
  }

  // The command with its dialog answers; returns when the command has ended.
  void run(const ScriptCommand& c, QObject* target) {
    std::string fault;
    DialogTurns turns(c.dialogs, [&fault](const std::string& why) {
      if (fault.empty()) fault = why;
    });
    if (auto* action = qobject_cast<QAction*>(target)) action->trigger();
    else if (auto* button = qobject_cast<QAbstractButton*>(target)) button->click();
    else fail(c, c.words[0] + " is neither a menu item nor a button");
    if (!fault.empty()) fail(c, fault);
    if (turns.left() > 0) fail(c, std::to_string(turns.left()) + " dialog answers were not asked for");
  }

  void trigger(const ScriptCommand& c) { run(c, named(c)); }

  // The command runs on; the script goes on inside the message loop that
  // its long steps keep turning. Its dialog answers stay with it.
  void start(const ScriptCommand& c) {
    QObject* target = named(c);
    QTimer::singleShot(0, [this, &c, target] { run(c, target); });
  }

  void awaitStatus(const ScriptCommand& c) {
    const QString text = QString::fromStdString(c.words[0]);
    awaitCondition(c, *countOf(c.words[1]), [this, text] {
      const auto* step = window_.findChild<QLabel*>(QStringLiteral("loadStepLabel"));
      return step != nullptr && step->isVisible() && step->text().contains(text);
    });
  }

  // A menu of the menu bar opened and shown, its screenshot taken, closed.
  void openMenu(const ScriptCommand& c) {
    auto* menu = qobject_cast<QMenu*>(named(c));
    if (menu == nullptr) fail(c, c.words[0] + " is no menu");
    menu->popup(window_.mapToGlobal(QPoint(0, window_.menuBar()->height())));
    QElapsedTimer clock;
    clock.start();
    while (!menu->isVisible() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!menu->isVisible()) fail(c, "the menu did not open");
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    saveShot(c, 0, c.words[1]);
    for (const QAction* item : menu->actions())
      if (!item->objectName().isEmpty())
        std::cout << "scripted run: menu item " << item->objectName().toStdString()
                  << (item->isEnabled() ? " enabled" : " disabled") << std::endl;
    menu->hide();
  }

  void awaitEnabled(const ScriptCommand& c) {
    QObject* target = named(c);
    if (auto* action = qobject_cast<QAction*>(target))
      return awaitCondition(c, *countOf(c.words[1]), [action] { return action->isEnabled(); });
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr) fail(c, c.words[0] + " is no control");
    awaitCondition(c, *countOf(c.words[1]), [widget] { return widget->isEnabled(); });
  }

  void awaitKeptForces(const ScriptCommand& c) {
    const std::optional<int> wanted = countOf(c.words[0]);
    // Checked here, as `startScriptedRun` tests only this command's timeout.
    if (!wanted) fail(c, "not a count");
    awaitCondition(c, *countOf(c.words[1]), [this, n = *wanted] { return keptForces(window_) >= n; });
  }

  // Where the device must go to touch each node: its centre in world
  // (application) space and its contact reach.
  void reportNodes() {
    ElasticNetworkModel* model = window_.view().my_XRK_Model;
    if (model == nullptr || window_.view().haptics == nullptr) return;
    const float* molecule = window_.view().haptics->getTransform();
    for (int i = 0; i < model->amountOfAtoms; ++i) {
      const Atom* node = model->nodes[static_cast<std::size_t>(i)];
      if (node == nullptr) continue;
      const Vector3d world = haptics::toWorldSpace(model->getDeformedPosition(i), molecule);
      std::cout << "scripted run: node " << i << " world " << world.x << ' ' << world.y << ' ' << world.z
                << " reach " << 6.0 * node->camZoom + node->radius;
      int x = 0, y = 0;
      if (window_.view().nodeInViewWindow(i, x, y))
        std::cout << " window " << x + window_.view().cp.x << ' ' << y + window_.view().cp.y;
      std::cout << std::endl;
    }
  }

  // The trajectory's clock: one servo tick a millisecond, however late the
  // ticks run on a busy machine.
  void awaitDeviceTime(const ScriptCommand& c) {
    // A total, not a further wait: `await-device-time 500 3000` passes at once if 500 ticks have
    // already run. The 3000 is real time.
    const std::uint64_t ticks = static_cast<std::uint64_t>(*countOf(c.words[0]));
    awaitCondition(c, *countOf(c.words[1]), [ticks] { return hdal::sim::tickCount() >= ticks; });
  }

  // Delivered to the main window as the platform delivers the mouse over
  // the view.
  void mouse(const ScriptCommand& c) {
    const std::optional<int> x = countOf(c.words[1]), y = countOf(c.words[2]);
    if (!x || !y) fail(c, "not a point of the window");
    const QPointF at(*x, *y);
    QEvent::Type type = QEvent::MouseMove;
    if (c.words[0] == "press") type = QEvent::MouseButtonPress;
    else if (c.words[0] == "release") type = QEvent::MouseButtonRelease;
    else if (c.words[0] != "move") fail(c, "press, move or release");
    if (type == QEvent::MouseButtonPress) mouseHeld_ = true;
    if (type == QEvent::MouseButtonRelease) mouseHeld_ = false;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = mouseHeld_ ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, window_.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&window_, &event);
  }

  void screenshot(const ScriptCommand& c) { saveShot(c, window_.winId(), c.words[0]); }

  // The window (0: the whole screen) as a PNG.
  void saveShot(const ScriptCommand& c, WId window, const std::string& path) {
    const QImage shot = window_.screen()->grabWindow(window).toImage();
    if (!shot.save(QString::fromStdString(path))) fail(c, "cannot save the screenshot");
  }

  Form1& window_;
  Script script_;
  std::size_t next_ = 0;
  bool mouseHeld_ = false;
};

}  // namespace

bool startScriptedRun(Form1& window, const std::string& scriptPath) {
  std::ifstream in(scriptPath);
  Script script = readScript(in);
  // A file that cannot be opened never reaches its end, while a fault may stop the reading before
  // it, so the message depends on `fault`.
  if (!in.eof() || !script.fault.empty()) {
    std::cerr << "scripted run: " << scriptPath << ": "
              << (script.fault.empty() ? std::string("cannot be read") : script.fault) << std::endl;
    return false;
  }
  // Bad times end the program before the first command has touched the window. The timeout is the
  // last word; for `wait` it is the only one.
  for (const ScriptCommand& c : script.commands) {
    const bool timed = c.verb == "wait" || c.verb.rfind("await-", 0) == 0;
    if (timed && !countOf(c.words.back())) fail(c, "not a count of milliseconds");
    if (c.verb == "await-device-time" && !countOf(c.words[0])) fail(c, "not a count of milliseconds");
  }
  // Lives as long as the program: the run ends with its exit.
  auto* run = new ScriptedRun(window, std::move(script));
  QTimer::singleShot(0, [run] { run->runNext(); });
  return true;
}

}  // namespace QZR
