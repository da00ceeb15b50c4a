// Setting the network up through the view, for the own analysis and the
// sorted eigen text, and the processed files it writes and reads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "facade_fixture.h"
#include "platform/ui/progress.h"
#include "tests/support/console_capture.h"

namespace facadetest {
namespace {

namespace fs = std::filesystem;

// The scale S a calibration with the Falcon's average force of 1 N gives.
double scaleWithTheFalconsForce() {
  // Runs the model's own steps without a view, which gives a reference that does not depend on any
  // device.
  auto model = ubiquitinModel();
  model->constructHessianMatrix(ui::progress());
  model->calculateEigen(ui::progress());
  model->calculateForceScaler(1.0f, false);
  return model->hapticScale;
}

// S is stored in the .hdv: with or without a device it must be the same.
TEST_P(EachDevice, TheOwnAnalysisCalibratesWithTheSameForceWithOrWithoutADevice) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  view->my_XRK_Model = model.get();
  // Cleared first, so that the check below shows setupElasticNetwork itself set it.
  runningXRK = false;
  ASSERT_TRUE(view->setupElasticNetwork(ui::progress()));
  EXPECT_TRUE(runningXRK);
  EXPECT_GT(view->getS(), 0.0);
  EXPECT_EQ(view->getS(), scaleWithTheFalconsForce());
  // 76 nodes with three coordinates each give 228 modes, less the 6 rigid-body ones: 222.
  EXPECT_EQ(view->getTotalModes(), 3 * 76 - 6);
  // The model is a local that dies with this body, before TearDown runs, so the view pointing at
  // it has to go first.
  view.reset();
}

TEST_F(FacadeTest, ProcessedFilesThatCannotBeWrittenStopTheLoad) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  view->my_XRK_Model = model.get();
  ASSERT_TRUE(view->setupElasticNetwork(ui::progress()));

  // No folder can be created under /proc, whatever rights the test runs with, so the write is
  // bound to fail.
  view->setDirectory("/proc/no-such-folder");
  EXPECT_FALSE(view->writeNewElasticNetworkData(ui::progress()));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");

  const fs::path folder = fs::temp_directory_path() / ("facade_files_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  view->setDirectory(folder.string());
  EXPECT_TRUE(view->writeNewElasticNetworkData(ui::progress()));
  EXPECT_TRUE(fs::exists(model->eigenDataFileName));
  EXPECT_EQ(prompter.messages().size(), 1u);
  fs::remove_all(folder);
  view.reset();
}

TEST_F(FacadeTest, TheChosenFilesNeedAnHdvNamedInSmallLetters) {
  const struct {
    std::vector<std::string> names;
  } cases[] = {{{}}, {{"/tmp/1UBI.ppy"}}, {{"/tmp/1UBI.HDV", "/tmp/1UBI.ppy"}}};
  for (const auto& c : cases) {
    // Made anew for each case, so the count of one message holds on every pass.
    ui::ScriptedPrompter scripted;
    EXPECT_FALSE(view->recieveXRKFileNames(c.names));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, "File Input Error, the HDV file is missing.");
    EXPECT_EQ(scripted.messages()[0].caption, "Elastic Network Setup Error");
  }
}

TEST_F(FacadeTest, EnteredEigenvaluesOfNoModeOrOfNoStiffnessAreNotEntered) {
  auto owned = ubiquitinModel();
  ASSERT_NE(owned, nullptr);
  ElasticNetworkModel& model = *owned;
  view->my_XRK_Model = &model;
  ASSERT_EQ(model.modeCount, 3 * 76 - 6);
  view->setupArraysForElNemoInput();
  ASSERT_NE(model.inverseEigenvalues, nullptr);
  model.standardData = true;
  // With standardData set the entry is divided by ten: 20 becomes the eigenvalue 2 and its inverse
  // 0.5. Entry 1 lands in eigenvalues[8] because the non-rigid modes start at index 7 there, while
  // inverseEigenvalues starts at 0.
  view->addEigenValueToXRK(20.0, 1);
  EXPECT_DOUBLE_EQ(model.inverseEigenvalues[1], 0.5);
  EXPECT_DOUBLE_EQ(model.eigenvalues[8], 2.0);

  const double bad[] = {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()};
  for (double v : bad) {
    SCOPED_TRACE(v);
    // A value no rejection would produce: finding 0 afterwards shows that a bad entry clears the
    // slot instead of leaving the old inverse in use.
    model.inverseEigenvalues[2] = 7.0;
    testconsole::capture();
    view->addEigenValueToXRK(v, 2);
    EXPECT_NE(testconsole::captured().find("not entered"), std::string::npos);
    EXPECT_EQ(model.inverseEigenvalues[2], 0.0);
  }
  testconsole::capture();
  // Valid indices run from 0 to 221, so 222 and -1 are the nearest ones outside either end.
  view->addEigenValueToXRK(5.0, 3 * 76 - 6);  // past the non-rigid modes
  view->addEigenValueToXRK(5.0, -1);
  EXPECT_NE(testconsole::captured().find("ignored"), std::string::npos);
}

TEST_F(FacadeTest, SortedTextRowsLongerThanThreeNStopAtTheirRow) {
  ElasticNetworkModel& model = *view->my_XRK_Model;
  view->insertThreeN(3);
  model.totalMaxModes = 2;
  model.modeVectors = std::make_unique<double[]>(2 * 3 + 1);
  model.modeVectors[6] = -1.0;  // one past the two rows
  // With threeN at 3 and two modes, row r starts at 3 * r. The 4 and 5 of the first row and the 9
  // of the second are dropped, the third row has no place, and the -1 behind the buffer's two rows
  // must survive.
  view->insertEigenVectors({{1, 2, 3, 4, 5}, {6, 7, 8, 9}, {10, 11, 12}});
  const double expected[] = {1, 2, 3, 6, 7, 8, -1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(model.modeVectors[i], expected[i]) << i;
}

}  // namespace
}  // namespace facadetest
