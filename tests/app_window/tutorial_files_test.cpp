// The tutorial's processed pair, made by the build, reads back as a
// saved-files load reads it and describes the tutorial's 1CRN.pdb.
#include <gtest/gtest.h>

#include <filesystem>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/system/paths.h"
#include "platform/ui/scripted_prompter.h"

namespace {

std::string tutorialFile(const char* name) {
  return sys::resourcePath(std::filesystem::path("TutorialFiles") / name).string();
}

TEST(TutorialFiles, ThePairReadsBackWithTheNodesAndCutoffOfThePdbFile) {
  // Declared ahead of the loads and passed to none of them; its message list must still be empty
  // once the PDB file and the pair have been read.
  ui::ScriptedPrompter prompter;
  FileHandle reader;
  ASSERT_TRUE(reader.openFile(tutorialFile("1CRN.pdb")));
  reader.enterResDataToXRK();
  std::unique_ptr<ElasticNetworkModel> fromPdb(reader.getElasticNetwork());
  // The atoms are freed by the test, before fromPdb is used again, so nothing below may touch the
  // reader's atom list.
  for (Atom* atom : reader.getAtomList()) delete atom;

  ElasticNetworkModel saved;
  ASSERT_TRUE(saved.inputMainFile(tutorialFile("1CRN.hdv")));
  saved.inputYFile(tutorialFile("1CRN.ppy"));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(saved.getPDB_Code(), "1CRN");
  fromPdb->calcDistances();
  EXPECT_EQ(saved.backboneList.size(), fromPdb->backboneList.size());
  // Equal sizes alone would also pass for two empty lists; the fixed 46, one per residue of 1CRN,
  // rules that out.
  EXPECT_EQ(saved.backboneList.size(), 46u);
  EXPECT_FLOAT_EQ(saved.getRc(), 11.0f);
}

}  // namespace
