// The ElNemo path through the view on 1UBI: the network's own first modes
// written as ElNemo mode files, read back with their eigenvalues entered as
// ElNemo gives them (ten times the model's), calibrated and finalised, give
// the response to a force of the same modes computed here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "facade_fixture.h"
#include "molecule/atom.h"
#include "platform/ui/progress.h"
#include "tests/support/console_capture.h"
#include "tests/support/live_pull.h"

namespace facadetest {
namespace {

namespace fs = std::filesystem;

constexpr int kModes = 3;
constexpr double kFileAmplitude = 20.0;

// One mode file: "REMARK MODE" in columns 1-11, the mode number in columns
// 16-17, then the reference moved by minus the amplitude times the mode.
void writeModeFile(const fs::path& path, int number, const ElasticNetworkModel& reference, const double* mode) {
  std::ofstream out(path);
  char line[96];
  std::snprintf(line, sizeof line, "REMARK MODE    %2d  frequency 0.5", number);
  out << line << '\n';
  for (int i = 0; i < reference.amountOfAtoms; ++i) {
    const Vector3d& r = reference.pureCoordList[i];
    std::snprintf(line, sizeof line, "ATOM  %5d  CA  %3.3s A%4d    %8.3f%8.3f%8.3f  1.00 10.00", i + 1,
                  reference.nodes[i]->resName.c_str(), i + 1, r.x - kFileAmplitude * mode[3 * i],
                  r.y - kFileAmplitude * mode[3 * i + 1], r.z - kFileAmplitude * mode[3 * i + 2]);
    out << line << '\n';
  }
}

TEST_F(FacadeTest, ElNemoFilesOfTheOwnModesGiveTheirResponse) {
  const fs::path folder = fs::temp_directory_path() / ("facade_elnemo_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  auto own = ubiquitinModel();
  ASSERT_NE(own, nullptr);
  view->my_XRK_Model = own.get();
  ASSERT_TRUE(view->setupElasticNetwork(ui::progress()));
  const int n = own->threeN;
  const int N = own->amountOfAtoms;

  auto imported = readUbiquitin();
  ASSERT_NE(imported, nullptr);
  ElasticNetworkModel& model = *imported;
  view->my_XRK_Model = imported.get();
  view->setXRKRenderingDataUp();
  view->setupArraysForElNemoInput();
  testconsole::capture();
  for (int k = 0; k < kModes; ++k) {
    const fs::path path = folder / ("mode" + std::to_string(k + 7) + ".pdb");
    writeModeFile(path, k + 7, model, own->transposedEigenvectors.get() + k * n);
    view->pipeNewModeFileToXRK(path.string());
  }
  EXPECT_EQ(view->getElNemoModes(), (std::vector<int>{1, 2, 3}));
  for (int k = 0; k < kModes; ++k) view->addEigenValueToXRK(10.0 * own->eigenvalues[k + 7], k);
  ASSERT_TRUE(view->setupSelectedELNemoModes());
  view->calculateForceScaler();
  view->finalizeEigenValues(6 + kModes);
  testconsole::captured();
  ASSERT_EQ(view->getMaxModes(), kModes);
  ASSERT_GT(model.springConstant, 0.0);
  ASSERT_GT(view->getS(), 0.0);

  // A live force on the flexible C-terminal tail, where these modes are
  // large (a node they hardly move would amplify the rounding of the
  // files), answered by the simulation step through the selection the load
  // left: every loaded mode.
  const int node = N - 2;
  const std::array<double, 3> G = testpull::pullOnce(model, node, Vector3d(0.5f, -1.0f, 0.25f));
  const std::vector<double> response(model.forceDisplacement.get(), model.forceDisplacement.get() + n);
  std::vector<double> expected(n, 0.0);
  for (int k = 0; k < kModes; ++k) {
    const double* v = own->transposedEigenvectors.get() + k * n;
    const double c = (v[3 * node] * G[0] + v[3 * node + 1] * G[1] + v[3 * node + 2] * G[2]) /
                     (model.springConstant * own->eigenvalues[k + 7]);
    for (int j = 0; j < n; ++j) expected[j] += v[j] * c;
  }
  double largest = 0.0;
  for (double e : expected) largest = std::max(largest, std::fabs(e));
  ASSERT_GT(largest, 0.0);
  // The files carry three decimals over an amplitude of 20 A.
  for (int j = 0; j < n; ++j) EXPECT_NEAR(response[j], expected[j], 1e-3 * largest) << "coordinate " << j;
  view.reset();
  fs::remove_all(folder);
}

TEST_F(FacadeTest, NoModeFileStopsTheElNemoLoadWithAMessage) {
  auto imported = readUbiquitin();
  ASSERT_NE(imported, nullptr);
  view->my_XRK_Model = imported.get();
  view->setXRKRenderingDataUp();
  view->setupArraysForElNemoInput();
  testconsole::capture();
  view->pipeNewModeFileToXRK((fs::temp_directory_path() / "no_such_mode_file.pdb").string());
  EXPECT_FALSE(view->setupSelectedELNemoModes());
  testconsole::captured();
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_NE(prompter.messages().back().text.find("ElNemo"), std::string::npos);
}

}  // namespace
}  // namespace facadetest
