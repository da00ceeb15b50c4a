// The sorted eigen text path through the view: the network's own modes,
// written as text to six significant digits and read back, respond to a
// force as the own analysis does, within the precision of the text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "facade_fixture.h"
#include "molecule/standard_file_loader.h"
#include "platform/ui/progress.h"

namespace facadetest {
namespace {

namespace fs = std::filesystem;

constexpr int kSharedModes = 10;
constexpr int kForcedNode = 20;

// Eigenvalues of the non-rigid modes on the first line, then one mode row
// per line, every number followed by one blank.
void writeSortedText(const ElasticNetworkModel& model, const fs::path& path) {
  std::ofstream out(path);
  out.precision(6);
  for (int k = 0; k < model.modeCount; ++k) out << model.eigenvalues[k + 7] << ' ';
  out << '\n';
  for (int r = 0; r < model.totalMaxModes; ++r) {
    for (int j = 0; j < model.threeN; ++j) out << model.modeVectors[r * model.threeN + j] << ' ';
    out << '\n';
  }
}

std::vector<double> responseOfTheSharedModes(ElasticNetworkModel& model) {
  const double G[3] = {0.3, -0.2, 0.5};
  std::vector<double> out(model.threeN);
  model.modalResponse(G, kForcedNode, kSharedModes, nullptr, out.data());
  return out;
}

TEST_F(FacadeTest, SortedTextOfTheOwnModesRespondsAsTheOwnAnalysis) {
  const fs::path folder = fs::temp_directory_path() / ("facade_sorted_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  auto own = ubiquitinModel();
  ASSERT_NE(own, nullptr);
  view->my_XRK_Model = own.get();
  ASSERT_TRUE(view->setupElasticNetwork(ui::progress()));
  view->setDirectory(folder.string());
  ASSERT_TRUE(view->writeNewElasticNetworkData(ui::progress()));
  view->calcMaxPossibleModes(ui::progress());
  ASSERT_GE(view->getMaxModes(), kSharedModes);
  writeSortedText(*own, folder / "modes.txt");

  auto fromText = readUbiquitin();
  ASSERT_NE(fromText, nullptr);
  view->my_XRK_Model = fromText.get();
  view->setXRKRenderingDataUp();
  StandardFileLoader reader;
  ASSERT_TRUE(reader.openStream((folder / "modes.txt").string()));
  reader.openFile();
  const int M = view->calcMaxPossibleModesStandardFile(ui::progress());
  ASSERT_GE(M, kSharedModes);
  const std::vector<double> values = reader.getEigenVals();
  for (int i = 0; i < static_cast<int>(values.size()); ++i) view->addEigenValueToXRK(values[i], i);
  view->calculateForceScaler();
  reader.inputAmountToRead(M, view->getTotalModes());
  view->insertEigenVectors(reader.getEigenVectors());

  EXPECT_NEAR(fromText->hapticScale, own->hapticScale, 1e-5 * own->hapticScale);
  const std::vector<double> expected = responseOfTheSharedModes(*own);
  const std::vector<double> got = responseOfTheSharedModes(*fromText);
  double largest = 0.0;
  for (double d : expected) largest = std::max(largest, std::abs(d));
  ASSERT_GT(largest, 0.0);
  for (int j = 0; j < own->threeN; ++j) EXPECT_NEAR(got[j], expected[j], 1e-4 * largest) << j;
  view.reset();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace facadetest
