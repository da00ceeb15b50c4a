// One model frame (Render_XRKET_Backbone, the swap, and the GL work they
// queue) on the renderer at hand, for networks of about 350, 1500 and 5000
// nodes, with and without springs, in a view the size the program makes on
// a 1280 x 1024 screen. Compared with the 10 ms frame timer.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/frame_bench [nodes...]
#include <GL/gl.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "main_window_stand_in.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "floor_scene.h"
#include "view/opengl_form.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 5;
constexpr int kFrames = 60;
constexpr int kChainLength = 100;
constexpr double kBudgetMs = 10.0;

// A compact block on a 3.8 A lattice, centred, cut into chains: about the
// node density of a folded protein.
std::unique_ptr<ElasticNetworkModel> latticeModel(int count) {
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
  const float half = 38.0f * (side - 1) / 2.0f;
  std::vector<std::vector<XRKBackboneData>> chains;
  for (int i = 0; i < count; ++i) {
    if (i % kChainLength == 0) chains.emplace_back();
    XRKBackboneData node;
    node.position = Vector3d(38.0f * (i % side) - half, 38.0f * (i / side % side) - half,
                             38.0f * (i / (side * side)) - half);
    node.chainID = std::string(1, static_cast<char>('A' + chains.size() % 26));
    node.resName = "ALA";
    node.resSeq = std::to_string(i % kChainLength + 1);
    chains.back().push_back(node);
  }
  auto model = std::make_unique<ElasticNetworkModel>();
  model->recieveChainList(chains);
  model->calcDistances();
  model->generateRenderingBB();
  model->buildLightAtomList();
  model->buildConnectedList();
  model->init();
  model->generateColourList();
  model->networkLoaded = true;
  model->simulationEnabled = true;
  return model;
}

// The model and the view report their set-up on the console; the figures
// are what this program prints.
class QuietConsole : public console::Sink {
 public:
  void write(std::string_view) override {}
};

struct Figures {
  double mean, p99, max;
};

template <typename Draw>
Figures timeFrames(OpenGLForm::COpenGL& view, Draw draw) {
  std::vector<double> ms;
  for (int i = 0; i < kWarmUp + kFrames; ++i) {
    const auto start = Clock::now();
    draw();
    view.SwapOpenGLBuffers();
    glFinish();
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (i >= kWarmUp) ms.push_back(elapsed);
    QApplication::processEvents();
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0.0;
  for (double v : ms) sum += v;
  return {sum / ms.size(), ms[static_cast<std::size_t>(0.99 * (ms.size() - 1))], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  benchwindow::MainWindowStandIn window(argc, argv);

  QuietConsole quiet;
  console::setSink(&quiet);
  OpenGLForm::COpenGL view(window.widget(), benchwindow::kViewWidth, benchwindow::kViewHeight, 1.52f);
  std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  const bool glsl = view.shaderYESNO;
  // Each row side by side with the floor (the same primitives, unlit, from
  // buffers filled once) and with the display-list frame of the same light.
  std::printf("%-6s %-7s %-13s %8s %8s %8s %8s %9s  budget %.0f ms\n", "nodes", "springs", "frame", "mean ms",
              "p99 ms", "max ms", "x floor", "x lists", kBudgetMs);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i)
    if (const int n = std::atoi(argv[i]); n > 0) counts.push_back(n);
  if (counts.empty()) counts = {350, 1500, 5000};
  for (int count : counts) {
    std::unique_ptr<ElasticNetworkModel> model = latticeModel(count);
    view.my_XRK_Model = model.get();
    const double extent = 38.0 * std::cbrt(static_cast<double>(count));
    view.currentCamZ = view.newCamZ = static_cast<float>(std::max(266.0, 2.2 * extent));
    for (bool springs : {false, true}) {
      view.renderSprings(springs);
      view.Render_XRKET_Backbone();
      const FloorScene floor(*model, springs);
      const Figures least = timeFrames(view, [&floor] { floor.draw(); });
      const auto row = [&](const char* frame, const Figures& f, const Figures* lists) {
        std::printf("%-6d %-7s %-13s %8.2f %8.2f %8.2f %8.2f", model->amountOfAtoms, springs ? "on" : "off", frame,
                    f.mean, f.p99, f.max, f.mean / least.mean);
        if (lists != nullptr)
          std::printf(" %9.2f", f.mean / lists->mean);
        else
          std::printf(" %9s", "");
        std::printf("  %s\n", f.p99 < kBudgetMs ? "within" : "over");
      };
      row("floor", least, nullptr);
      for (bool programs : {glsl, false}) {
        view.shaderYESNO = programs;
        view.drawFromBuffers = false;
        const Figures lists = timeFrames(view, [&view] { view.Render_XRKET_Backbone(); });
        view.drawFromBuffers = true;
        const Figures buffers = timeFrames(view, [&view] { view.Render_XRKET_Backbone(); });
        row(programs ? "GLSL lists" : "fixed lists", lists, nullptr);
        row(programs ? "GLSL buffers" : "fixed buffers", buffers, &lists);
        if (!glsl) break;
      }
    }
    view.shaderYESNO = glsl;
    view.drawFromBuffers = true;
    view.my_XRK_Model = nullptr;
  }
  return 0;
}
