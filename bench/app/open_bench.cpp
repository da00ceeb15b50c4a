// Wall time of an own analysis of a PDB file, from the chosen file to the
// first model frame, for 1CRN, 1UBI, 3MHT and 3O21 at Rc 11 A, in the steps
// the open command takes, without its dialogs:
//   read    the PDB reader, its hand-over to the view (initiliseHaptics,
//           initilizeData) and the reader's end
//   modes   the network's rendering data and springs, Hessian, eigen solve
//   calib   the calibration of the spring constant and the force scale
//   Y       the response matrix
//   write   the .hdv/.ppy pair (into a scratch folder, removed at the end)
//   budget  the mode budget: memory, timing test, the pair read back
//   frame   the first model frame: Idle, Render_XRKET_Backbone, the swap
//           and the GL work they queued
// setupElasticNetwork does modes, calib and Y in one call; here the model's
// calls it makes run one at a time, the calibration through the view, which
// chooses the device force it divides by. The total is the wall time of the
// whole open, the glue between the steps included. Before the first open
// the view draws idle-screen frames, as it does behind the dialogs.
// Beside each row: the load box's estimate from this computer's measured
// speed, and the measured total over it (the estimate aims within a factor
// of 2 either way).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/open_bench [repetitions]
#include <GL/gl.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/load_estimate.h"
#include "app/window/analysis_speed.h"
#include "main_window_stand_in.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"
#include "view/opengl_form.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kProbeRadius = 1.52f;
constexpr float kRc = 11.0f;
constexpr std::size_t kMinimumNodes = 3;
constexpr int kDefaultRepetitions = 3;
constexpr int kIdleFrames = 10;

enum Phase { Read, Modes, Calibration, Response, Write, Budget, Frame, Total, PhaseCount };
constexpr std::array<const char*, PhaseCount> kPhaseNames = {"read", "modes", "calib", "Y",
                                                             "write", "budget", "frame", "total"};

struct Molecule {
  const char* code;
  std::string path;
};

struct OpenFigures {
  int nodes = 0;
  int modesKept = 0;
  std::array<double, PhaseCount> ms{};
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The console lines of the current open, shown only when a step fails.
class KeptConsole : public console::Sink {
 public:
  void write(std::string_view text) override { lines_.append(text); }
  void clear() { lines_.clear(); }
  const std::string& lines() const { return lines_; }

 private:
  std::string lines_;
};

struct Failure {
  std::string step;
};

// The open command's reading step: the reader ends with it, having handed
// its model and its atoms to the view.
struct ReadMolecule {
  std::unique_ptr<ElasticNetworkModel> model;
  std::vector<std::unique_ptr<Atom>> atoms;
};

ReadMolecule readAndHandOver(OpenGLForm::COpenGL& view, const std::string& path) {
  ReadMolecule read;
  FileHandle reader;
  const bool opened = reader.openFile(path);
  read.model.reset(reader.getElasticNetwork());
  const std::vector<Atom*> atoms = reader.getAtomList();
  for (Atom* atom : atoms) read.atoms.emplace_back(atom);
  if (!opened || read.model == nullptr || read.model->backboneList.size() < kMinimumNodes)
    throw Failure{"reading the PDB file"};
  const Vector3d centre = reader.getMidPoint();
  reader.enterResDataToXRK();
  int deviceKind = 0;
  view.initiliseHaptics(atoms, nullptr, nullptr, nullptr, nullptr, deviceKind);
  view.initilizeData(reader.findMaxCoord(), reader.findMinCoord(), centre, atoms, nullptr, read.model.get());
  view.resetHapticWS();
  view.switchElasticMode(true);
  return read;
}

// The program keeps its one model to the end; here the view lets go of
// each before it ends, its simulation thread stopped first.
class HandedOver {
 public:
  explicit HandedOver(OpenGLForm::COpenGL& view) : view_(view) {}
  ~HandedOver() {
    view_.terminateSimThread();
    view_.stopSchedular();
    view_.my_XRK_Model = nullptr;
    globalPointerForXRKAccessedBySimThread = nullptr;
  }
  HandedOver(const HandedOver&) = delete;
  HandedOver& operator=(const HandedOver&) = delete;

 private:
  OpenGLForm::COpenGL& view_;
};

OpenFigures openOnce(OpenGLForm::COpenGL& view, const std::string& path, const std::string& folder) {
  ui::Progress& bar = ui::progress();
  OpenFigures figures;
  const Clock::time_point open = Clock::now();
  Clock::time_point start = open;
  auto lap = [&](Phase phase) {
    figures.ms[phase] = millisecondsSince(start);
    start = Clock::now();
  };

  const ReadMolecule read = readAndHandOver(view, path);
  const HandedOver handedOver(view);
  ElasticNetworkModel& model = *read.model;
  lap(Read);

  view.stopSchedular();
  view.setRc(kRc);
  view.setXRKRenderingDataUp();
  view.setDirectory(folder);
  const bool modes = model.constructHessianMatrix(bar) && model.calculateEigen(bar);
  lap(Modes);
  if (!modes) throw Failure{"the normal modes"};
  view.calculateForceScaler();
  lap(Calibration);
  model.setReadingStandardData(false);
  model.calculateY();
  model.setPPMatrix(true);
  lap(Response);
  const bool written = view.writeNewElasticNetworkData(bar);
  lap(Write);
  if (!written) throw Failure{"writing the network files"};
  figures.modesKept = view.calcMaxPossibleModes(bar);
  lap(Budget);
  if (figures.modesKept <= 0) throw Failure{"the mode budget"};

  view.startSchedular();
  view.resetALL();
  view.fireSimulationThread();
  start = Clock::now();
  view.Idle();
  view.Render_XRKET_Backbone();
  view.SwapOpenGLBuffers();
  glFinish();
  lap(Frame);
  figures.ms[Total] = millisecondsSince(open);
  figures.nodes = view.getAmountOfAtoms();
  return figures;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void printHeader(int repetitions) {
  std::printf("own analysis of a PDB file at Rc %.0f A, %d repetitions: N nodes, M modes kept, median/max ms\n",
              kRc, repetitions);
  std::printf("%-6s %6s %6s", "PDB", "N", "M");
  for (const char* name : kPhaseNames) std::printf(" %17s", name);
  std::printf(" %10s %8s\n", "estimate s", "actual/e");
}

void printRow(const Molecule& molecule, const std::vector<OpenFigures>& runs, const QZR::AnalysisSpeed& speed) {
  std::printf("%-6s %6d %6d", molecule.code, runs.front().nodes, runs.front().modesKept);
  for (int phase = 0; phase < PhaseCount; ++phase) {
    std::vector<double> ms;
    for (const OpenFigures& run : runs) ms.push_back(run.ms[phase]);
    char cell[32];
    std::snprintf(cell, sizeof cell, "%.2f/%.2f", median(ms), *std::max_element(ms.begin(), ms.end()));
    std::printf(" %17s", cell);
  }
  std::vector<double> totals;
  for (const OpenFigures& run : runs) totals.push_back(run.ms[Total] / 1000.0);
  const double estimate = QZR::estimatedSeconds(runs.front().nodes, speed);
  std::printf(" %10.1f %8.2f\n", estimate, estimate > 0.0 ? median(totals) / estimate : 0.0);
}

// Every molecule in turn; 1 when an open failed, after its console lines.
int openEach(OpenGLForm::COpenGL& view, const std::vector<Molecule>& molecules, int repetitions,
             const std::string& folder, KeptConsole& kept) {
  std::printf("renderer: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              view.shaderYESNO ? "GLSL" : "fixed-function light");
  for (int i = 0; i < kIdleFrames; ++i) {
    view.Idle();
    view.Render_XRKET_Backbone();
    view.SwapOpenGLBuffers();
  }
  glFinish();

  const auto timing = Clock::now();
  const QZR::AnalysisSpeed speed = QZR::measuredAnalysisSpeed();
  std::printf("measured speed: %.3f s at %d nodes, growing as N^%.2f (timing took %.0f ms)\n", speed.seconds,
              speed.nodes, speed.exponent, millisecondsSince(timing));
  printHeader(repetitions);
  int status = 0;
  for (const Molecule& molecule : molecules) {
    std::vector<OpenFigures> runs;
    try {
      for (int r = 0; r < repetitions; ++r) {
        kept.clear();
        runs.push_back(openOnce(view, molecule.path, folder));
        QApplication::processEvents();
      }
      printRow(molecule, runs, speed);
    } catch (const Failure& failure) {
      std::fprintf(stderr, "open_bench: %s: %s failed\n%s", molecule.code, failure.step.c_str(),
                   kept.lines().c_str());
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRepetitions;
  const std::vector<Molecule> molecules = {
      {"1CRN", std::string(CORVANE_TEST_DATA_DIR) + "/1CRN.pdb"},
      {"1UBI", std::string(CORVANE_TEST_DATA_DIR) + "/1UBI.pdb"},
      {"3MHT", std::string(CORVANE_TEST_DATA_DIR) + "/3MHT.pdb"},
      {"3O21", std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb"},
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("open_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  benchwindow::MainWindowStandIn window(argc, argv);

  // Message boxes ("No device has been loaded.", for one) answer with their
  // default button, as no prompter is installed.
  KeptConsole kept;
  console::setSink(&kept);
  int status = 1;
  {
    OpenGLForm::COpenGL view(window.widget(), benchwindow::kViewWidth, benchwindow::kViewHeight, kProbeRadius);
    if (view.m_hglrc)
      status = openEach(view, molecules, repetitions, folder.string(), kept);
    else
      std::fprintf(stderr, "open_bench: no GL context for the view\n%s", kept.lines().c_str());
  }
  console::setSink(nullptr);
  std::filesystem::remove_all(folder);
  return status;
}
