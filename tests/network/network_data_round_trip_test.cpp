// A real structure analysed, written as its .hdv/.ppy pair and read back as
// a saved-files load: both ends see the same nodes, chains and modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/ui/progress.h"
#include "pdb_loading/file_handle.h"
#include "platform/system/clock.h"
#include "platform/system/memory.h"
#include "platform/ui/scripted_prompter.h"
#include "stored_network.h"

namespace {

// Nodes made ready the way the view prepares them after a load.
void prepareNodes(ElasticNetworkModel& model) {
  model.calcDistances();
  ASSERT_TRUE(model.generateRenderingBB());
  model.buildLightAtomList();
  ASSERT_TRUE(model.buildConnectedList());
  model.calcMinMax();
}

std::vector<double> values(const double* p, std::size_t n) { return std::vector<double>(p, p + n); }

class NetworkDataRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sys::setMemoryQuery([] { return std::uint64_t{16} << 30; });
  }
  void TearDown() override {
    sys::setMemoryQuery({});
    for (Atom* atom : atoms) delete atom;
    delete analysed;
  }

  // Reads the PDB file and runs an own analysis up to the written pair and
  // the mode budget.
  void analyse(const std::string& name) {
    FileHandle reader;
    const std::string path = std::string(CORVANE_TEST_DATA_DIR) + "/" + name;
    ASSERT_TRUE(reader.openFile(path));
    reader.enterResDataToXRK();
    atoms = reader.getAtomList();
    analysed = reader.getElasticNetwork();
    analysed->setPdbFileName(path);
    analysed->setRc(11.0f);
    prepareNodes(*analysed);
    ASSERT_TRUE(analysed->constructHessianMatrix(ui::progress()));
    ASSERT_TRUE(analysed->calculateEigen(ui::progress()));
    analysed->calculateForceScaler(1.0f, false);
    analysed->setFileNames(folder.path().string());
    ASSERT_TRUE(analysed->writeEigenDataToNewFile());
    analysed->findMaxPossibleModes_RAM_VS_TIME(bar);
    ASSERT_TRUE(analysed->networkLoaded);
  }

  // Reads the pair back into a model of its own.
  std::unique_ptr<ElasticNetworkModel> readBack() {
    auto model = std::make_unique<ElasticNetworkModel>();
    EXPECT_TRUE(model->inputMainFile(analysed->eigenDataFileName));
    model->inputYFile(analysed->ppMatrixFileName);
    prepareNodes(*model);
    model->findMaxPossibleModes_RAM_VS_TIME(bar);
    return model;
  }

  testnet::TemporaryFolder folder;
  ui::ScriptedPrompter prompter;
  ui::RecordingProgress bar;
  std::vector<Atom*> atoms;
  ElasticNetworkModel* analysed = nullptr;
};

// 1UBI: a full entry with waters. 1A1P: no header, the first line is itself
// an ATOM record, which both readers take as a record.
TEST_F(NetworkDataRoundTripTest, SavedPairGivesTheAnalysedNetworkBack) {
  for (const char* name : {"1UBI.pdb", "1A1P.pdb"}) {
    SCOPED_TRACE(name);
    analyse(name);
    if (HasFatalFailure()) return;
    auto loaded = readBack();
    ASSERT_TRUE(loaded->networkLoaded);
    for (const ui::MessageBox& box : prompter.messages()) {
      EXPECT_NE(box.caption, "Elastic Network Setup Error") << box.text;
      EXPECT_NE(box.caption, "Data Required") << box.text;
    }

    ASSERT_EQ(loaded->amountOfAtoms, analysed->amountOfAtoms);
    ASSERT_EQ(loaded->backboneList.size(), analysed->backboneList.size());
    for (std::size_t i = 0; i < loaded->backboneList.size(); ++i) {
      const XRKBackboneData& a = analysed->backboneList[i];
      const XRKBackboneData& b = loaded->backboneList[i];
      ASSERT_TRUE(a.position == b.position && a.chainID == b.chainID && a.resSeq == b.resSeq &&
                  a.resName == b.resName && a.bFactor == b.bFactor && a.nucleicAcid == b.nucleicAcid)
          << "node " << i;
    }
    EXPECT_EQ(loaded->chainList.size(), analysed->chainList.size());
    EXPECT_EQ(loaded->chainIDs, analysed->chainIDs);
    EXPECT_EQ(loaded->springCount, analysed->springCount);

    const std::size_t n = static_cast<std::size_t>(loaded->threeN);
    ASSERT_EQ(loaded->totalMaxModes, analysed->totalMaxModes);
    EXPECT_EQ(loaded->loadResult, LoadResultResponseMatrix);
    EXPECT_EQ(loaded->hapticScale, analysed->hapticScale);
    EXPECT_EQ(values(loaded->modeCompliance.get(), loaded->modeCount),
              values(analysed->modeCompliance.get(), loaded->modeCount));
    EXPECT_EQ(values(loaded->modeVectors.get(), loaded->totalMaxModes * n),
              values(analysed->modeVectors.get(), loaded->totalMaxModes * n));
    EXPECT_EQ(values(loaded->responseMatrix.get(), n * n), values(analysed->responseMatrix.get(), n * n));

    for (Atom* atom : atoms) delete atom;
    atoms.clear();
    delete analysed;
    analysed = nullptr;
  }
}

}  // namespace
