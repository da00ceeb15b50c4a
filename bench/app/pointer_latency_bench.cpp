// From a pointer motion over a pulled node to the frame that shows the node
// moved, through the real main window with the mouse's device: the window
// hands the pointer to the stylus, the servo tick puts the new pull into the
// network, the simulation thread deforms it and a frame of the window's
// 10 ms timer draws it. For 1CRN and 1UBI (own analysis at Rc 11 A), a node
// is pressed and held, then moved by a few pixels, back and forth, once per
// round; the figure is the count of frames drawn after the motion event up
// to and including the first that shows the node elsewhere (1 = the next
// frame), with the milliseconds beside it.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/pointer_latency_bench [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scripted_run/dialog_turns.h"
#include "app/window/form1.h"
#include "haptics/haptics.h"
#include "haptics/molecule_frame.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/hdal/simulated_device.h"
#include "platform/ui/scripted_prompter.h"
#include "view/opengl_form.h"
#include "view/view_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRounds = 40;
constexpr int kStepPixels = 3;
constexpr int kGiveUpMs = 2000;
constexpr float kMoved = 1e-4f;  // scene units

// Runs the event loop until the condition holds or the time is up.
template <typename Condition>
bool spinUntil(Condition holds, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void spinFor(int milliseconds) {
  spinUntil([] { return false; }, milliseconds);
}

void move(QZR::Form1& window, QPoint to, Qt::MouseButtons held) {
  QMouseEvent event(QEvent::MouseMove, QPointF(to), window.mapToGlobal(QPointF(to)), Qt::NoButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(&window, &event);
}

void button(QZR::Form1& window, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &event);
}

// The node nearest the eye among those drawn well inside the view.
int frontNode(OpenGLForm::COpenGL& view, QPoint& at) {
  ElasticNetworkModel& model = *view.my_XRK_Model;
  int front = -1;
  float nearest = 0.0f;
  for (int i = 0; i < static_cast<int>(model.framePositions.size()); ++i) {
    int x = 0, y = 0;
    if (!view.nodeInViewWindow(i, x, y) || x < 100 || x > view.cp.width - 200 || y < 100 || y > view.cp.height - 100)
      continue;
    const float z = haptics::toWorldSpace(model.framePositions[static_cast<std::size_t>(i)], view.haptics->getTransform()).z;
    if (front < 0 || z > nearest) {
      front = i;
      nearest = z;
      at = QPoint(x + view.cp.x, y + view.cp.y);
    }
  }
  return front;
}

struct Figures {
  int nodes = 0;
  std::vector<int> frames;
  std::vector<double> ms;
  int missed = 0;
};

Figures measure(const std::string& pdb, int rounds, const fs::path& home) {
  Figures figures;
  hdal::sim::reset();
  QZR::Form1 window;
  window.show();
  spinUntil([&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }, 5000);
  const fs::path results = home / "results";
  fs::create_directories(results);
  std::string fault;
  {
    QZR::DialogTurns turns({QZR::click("loadFromCorv"), QZR::choose({QString::fromStdString(pdb)}),
                            QZR::typeCutoff(QStringLiteral("11")), QZR::choose({QString::fromStdString(results.string())}),
                            QZR::click("okButton"), QZR::click("okButton")},
                           [&](const std::string& why) { fault = why; });
    window.openFile();
  }
  OpenGLForm::COpenGL& view = window.view();
  if (!fault.empty() || !view.pointerDriven() || !spinUntil([&] { return window.firstEntry; }, 20000)) {
    std::printf("%s: the open or the mouse's device failed (%s)\n", pdb.c_str(), fault.c_str());
    return figures;
  }
  spinFor(300);
  QPoint at;
  const int node = frontNode(view, at);
  if (node < 0) return figures;
  figures.nodes = view.getAmountOfAtoms();

  int frames = 0;
  QObject::connect(window.timer1, &QTimer::timeout, &window, [&] { ++frames; });
  move(window, at, Qt::NoButton);
  spinFor(100);
  button(window, QEvent::MouseButtonPress, at);
  spinFor(100);
  QPoint pointer = at + QPoint(30, 0);
  move(window, pointer, Qt::LeftButton);
  spinFor(600);

  const auto shown = [&] { return view.my_XRK_Model->framePositions[static_cast<std::size_t>(node)]; };
  for (int round = 0; round < rounds; ++round) {
    const Vector3d before = shown();
    pointer += QPoint(round % 2 == 0 ? kStepPixels : -kStepPixels, 0);
    const int startFrame = frames;
    QElapsedTimer clock;
    clock.start();
    move(window, pointer, Qt::LeftButton);
    // Checked after each frame: the frame's handler runs before this one.
    bool seen = false;
    int seenAtFrame = 0;
    double seenMs = 0.0;
    QMetaObject::Connection check = QObject::connect(window.timer1, &QTimer::timeout, &window, [&] {
      if (!seen && (shown() - before).size() > kMoved) {
        seen = true;
        seenAtFrame = frames - startFrame;
        seenMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      }
    });
    if (spinUntil([&] { return seen; }, kGiveUpMs)) {
      figures.frames.push_back(seenAtFrame);
      figures.ms.push_back(seenMs);
    } else {
      ++figures.missed;
    }
    QObject::disconnect(check);
    spinFor(100);
  }
  button(window, QEvent::MouseButtonRelease, pointer);
  spinFor(200);
  return figures;
}

// The program's console lines would bury the table.
class Quiet : public console::Sink {
 public:
  void write(std::string_view) override {}
};

template <typename T>
T at(std::vector<T> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * (values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  const fs::path home = fs::temp_directory_path() / "corvane_pointer_latency";
  fs::remove_all(home);
  fs::create_directories(home / "CorvaneConfig");
  std::ofstream(home / "CorvaneConfig" / "CConf") << "0\n";
  setenv("HOME", home.c_str(), 1);
  unsetenv("HDAL_DEVICE");
  OpenGLForm::preferGlxPlatform();
  QApplication application(argc, argv);
  ui::ScriptedPrompter prompter;
  Quiet quiet;
  console::setSink(&quiet);
  std::printf("pointer motion to the frame showing the moved node, %d rounds of %d px\n", rounds, kStepPixels);
  std::printf("%-6s %6s %8s %8s %8s %8s %8s %7s\n", "PDB", "nodes", "fr_p50", "fr_p99", "fr_max", "ms_p50", "ms_max",
              "missed");
  for (const char* code : {"1CRN", "1UBI"}) {
    const Figures f = measure(std::string(CORVANE_TEST_DATA_DIR) + "/" + code + ".pdb", rounds, home);
    if (f.frames.empty()) {
      std::printf("%-6s no figures\n", code);
      continue;
    }
    std::printf("%-6s %6d %8d %8d %8d %8.1f %8.1f %7d\n", code, f.nodes, at(f.frames, 0.5), at(f.frames, 0.99),
                at(f.frames, 1.0), at(f.ms, 0.5), at(f.ms, 1.0), f.missed);
  }
  console::setSink(nullptr);
  hdal::sim::reset();
  fs::remove_all(home);
  return 0;
}
