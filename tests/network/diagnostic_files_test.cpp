// The diagnostic files, written into the working folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/standard_file_loader.h"
#include "network/model/elastic_network_model.h"
#include "platform/ui/progress.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "network_fixture.h"
#include "stored_network.h"

namespace {

namespace fs = std::filesystem;

// Checks the text files that an analysed network writes into the current folder against the arrays
// held by the model. Before each test the fixture enters a temporary folder, builds a network of
// seven nodes and analyses it, so a test only has to call a writer and open its file by bare name.
// The files differ in numbering and in leading rows, which is why the index offsets vary from test
// to test. The last test removes the arrays first and expects refusals.
class DiagnosticFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    fs::current_path(folder.path());
    model = testnet::makeNetwork(testnet::nodesAt({{0, 0, 0},
                                                   {3.8, 0, 0},
                                                   {5.0, 3.5, 0},
                                                   {4.0, 6.0, 2.5},
                                                   {1.0, 6.5, 4.0},
                                                   {-1.5, 4.0, 5.5},
                                                   {-2.0, 1.0, 3.0}}),
                                 11.0f);
    testconsole::capture();
    // A failure here skips the test body, but TearDown still runs and restores the working folder.
    ASSERT_TRUE(testnet::analyse(*model));
    model->calculateForceScaler(1.0f, false);
    testconsole::captured();
  }
  // This runs before the members are destroyed, so the process has already left the folder when
  // its owner goes.
  void TearDown() override { fs::current_path(previous); }

  // A file that does not open gives an empty vector, so callers assert the line count before they
  // index.
  std::vector<std::string> linesOf(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testnet::TemporaryFolder folder;
  fs::path previous;
  ui::ScriptedPrompter prompter;
  std::unique_ptr<ElasticNetworkModel> model;
};

// The template is the sorted eigen text layout, so its own reader takes the
// model's modes back to six significant digits.
TEST_F(DiagnosticFiles, TheStandardTemplateReadsBackAsSortedEigenText) {
  ASSERT_TRUE(model->writeStandardTemplate());
  StandardFileLoader reader;
  ASSERT_TRUE(reader.openStream("StandardTemplate.txt"));
  testconsole::capture();
  reader.openFile();
  EXPECT_EQ(reader.inputAmountToRead(model->modeCount, model->modeCount), model->modeCount);
  testconsole::captured();
  const std::vector<double> values = reader.getEigenVals();
  const std::vector<std::vector<double>> vectors = reader.getEigenVectors();
  ASSERT_EQ(values.size(), static_cast<std::size_t>(model->modeCount));
  ASSERT_EQ(vectors.size(), static_cast<std::size_t>(model->modeCount));
  const int n = model->threeN;
  for (int k = 0; k < model->modeCount; ++k) {
    // Slots 0 to 6 of eigenvalues are skipped, while the vector rows start at 0. Rounding to six
    // digits moves a value by at most 5e-6 of itself: 1.000005 may be printed as 1.00000 or
    // 1.00001.
    EXPECT_NEAR(values[k], model->eigenvalues[k + 7], 5e-6 * std::fabs(model->eigenvalues[k + 7]));
    ASSERT_EQ(vectors[k].size(), static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
      const double v = model->transposedEigenvectors[k * n + j];
      // The tiny absolute term only keeps the tolerance above zero for a component that is exactly
      // 0.
      EXPECT_NEAR(vectors[k][j], v, 5e-6 * std::fabs(v) + 1e-300) << "mode " << k << " component " << j;
    }
  }
}

TEST_F(DiagnosticFiles, TheHessianIsWrittenRowByRowWithItsZeroRowAndColumn) {
  // The solve frees the Hessian's copy; the diagnostic writes a fresh one.
  ASSERT_TRUE(model->constructHessianMatrix(ui::progress()));
  ASSERT_TRUE(model->printHessianMatrix());
  const std::vector<std::string> lines = linesOf("hessianMatrix.csv");
  // Seven nodes have 21 coordinates, so the matrix is 22 wide and its row 1 starts at element 22.
  const std::size_t w = static_cast<std::size_t>(model->threeN) + 1;
  ASSERT_EQ(lines.size(), w);
  EXPECT_EQ(lines[0], [&] {
    std::string zeros;
    for (std::size_t c = 0; c < w; ++c) zeros += "0,";
    return zeros;
  }());
  std::istringstream row(lines[1]);
  std::string value;
  for (std::size_t c = 0; c < w; ++c) {
    ASSERT_TRUE(std::getline(row, value, ','));
    // A new stream with default formatting for each value, because the comparison is of text, not
    // of numbers.
    std::ostringstream expected;
    expected << model->hessianCopy[w + c];
    EXPECT_EQ(value, expected.str());
  }
  // Every value, the last included, ends in a comma. After 22 reads nothing is left, so a further
  // column would make this read succeed.
  EXPECT_FALSE(std::getline(row, value, ','));
}

TEST_F(DiagnosticFiles, SharesRiseToAHundredAndCollectivitiesLieBetweenOneOverNAndOne) {
  ASSERT_TRUE(model->createSpreadSheetDiagnostics());
  const std::vector<std::string> shares = linesOf("DeformationPercentage.csv");
  ASSERT_EQ(shares.size(), static_cast<std::size_t>(model->modeCount) + 1);
  EXPECT_EQ(shares[0], ",Percentage");
  EXPECT_EQ(shares[1].rfind("Mode: 1,", 0), 0u);
  EXPECT_EQ(shares.back(), "Mode: " + std::to_string(model->modeCount) + ",100");
  const std::vector<std::string> kappa = linesOf("CollectiveProteinDynamics.csv");
  ASSERT_EQ(kappa.size(), static_cast<std::size_t>(model->modeCount) + 1);
  EXPECT_EQ(kappa[0], ",Collective Term (k_i)");
  for (int k = 0; k < model->modeCount; ++k) {
    const std::string& line = kappa[k + 1];
    // Modes count from 0 in this file but from 1 in the percentage file; the header puts mode k on
    // line k + 1 here.
    const std::string head = "i: " + std::to_string(k) + ",";
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    const double value = std::stod(line.substr(head.size()));
    // With seven nodes the lower bound is 1/7, about 0.143, for motion confined to one node; 1
    // means that all nodes move equally.
    EXPECT_GE(value, 1.0 / model->amountOfAtoms - 1e-9);
    EXPECT_LE(value, 1.0 + 1e-9);
  }
  EXPECT_EQ(model->modeIndices[model->modeCount - 1], model->modeCount - 1);
}

// Written after the arrays they need are gone, they say so and write nothing.
TEST_F(DiagnosticFiles, MissingArraysAreReported) {
  model->transposedEigenvectors.reset();
  model->hessianCopy.reset();
  model->eigenvectorMatrix.reset();
  testconsole::capture();
  EXPECT_FALSE(model->writeStandardTemplate());
  EXPECT_FALSE(model->printHessianMatrix());
  EXPECT_FALSE(model->createSpreadSheetDiagnostics());
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("no eigenvectors to write StandardTemplate.txt from"), std::string::npos) << console;
  EXPECT_NE(console.find("no Hessian to write hessianMatrix.csv from"), std::string::npos);
  // Even a file of zero length would fail this, so a refused write may not leave its output
  // behind.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
