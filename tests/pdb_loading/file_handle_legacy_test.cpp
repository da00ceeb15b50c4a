/*
 * Feeds FileHandle hand-made C-alpha records in memory, with no PDB file, and runs its matrix
 * steps on them. The steps go in a fixed order: connectivity matrix, Hessian matrix, eigenvalues,
 * then the text dump. Results are judged by the returned bool together with the console text. The
 * reader leaves its atoms and model to the caller, so the fixture deletes them after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"

namespace {

// Fixed-width record: x, y and z fill columns 31-38, 39-46 and 47-54, so a number too wide for its
// field would shift everything after it. A normal line has 78 characters and fits the buffer.
std::string cAlphaLine(int serial, double x, double y, double z) {
  char line[96];
  std::snprintf(line, sizeof line, "ATOM  %5d  CA  ALA A%4d    %8.3f%8.3f%8.3f  1.00  0.00           C", serial,
                serial, x, y, z);
  return line;
}

class LegacyHessianPath : public ::testing::Test {
 protected:
  void SetUp() override { reader = std::make_unique<FileHandle>(); }
  // nodes along x
  void addNodes(const std::vector<double>& xs) {
    for (std::size_t i = 0; i < xs.size(); ++i)
      ASSERT_TRUE(reader->add_ATOM_Information(cAlphaLine(int(i) + 1, xs[i], 0.0, 0.0), true));
  }
  // Returns the console text and leaves the step's own result in lastResult, which each further
  // call overwrites.
  std::string run(bool (FileHandle::*step)()) {
    testconsole::capture();
    lastResult = (reader.get()->*step)();
    return testconsole::captured();
  }
  void TearDown() override {
    for (Atom* atom : reader->getAtomList()) delete atom;
    testconsole::capture();
    delete reader->getElasticNetwork();
    testconsole::captured();
  }
  ui::ScriptedPrompter prompter;
  std::unique_ptr<FileHandle> reader;
  bool lastResult = false;
};

TEST_F(LegacyHessianPath, FewerThanThreeNodesAreRefused) {
  addNodes({0.0, 3.8});
  for (auto step : {&FileHandle::buildConnectivityMatrix, &FileHandle::constructHessianMatrix,
                    &FileHandle::calculateEigen}) {
    const std::string printed = run(step);
    EXPECT_FALSE(lastResult);
    EXPECT_NE(printed.find("at least three nodes"), std::string::npos);
  }
}

TEST_F(LegacyHessianPath, SpringsBelowElevenAngstromAndTheWholeDump) {
  // 0-1 exactly 11 A apart are no neighbours; 1-2 just under and 2-3 are;
  // each spring is counted from both ends and printed halved.
  addNodes({0.0, 11.0, 21.999, 25.0});
  // Nodes 1 and 3 are 14 A apart, so only 1-2 and 2-3 count: four ends, halved to 2.
  EXPECT_NE(run(&FileHandle::buildConnectivityMatrix).find("total springs in file: 2"), std::string::npos);
  EXPECT_NE(run(&FileHandle::constructHessianMatrix).find("Constructing Hessian matrix from 4 C alpha atoms..."),
            std::string::npos);
  run(&FileHandle::calculateEigen);
  ASSERT_TRUE(lastResult);
  testconsole::capture();
  ASSERT_TRUE(reader->printHessianMatrix());
  testconsole::captured();
  std::ifstream dump("hessianMatrixFILEOPENCLASS.txt");
  std::stringstream text;
  text << dump.rdbuf();
  // Removed before the checks, so a failing one leaves no dump in the working directory.
  std::remove("hessianMatrixFILEOPENCLASS.txt");
  // With start position 0, rfind can match only at the very beginning, which makes this a prefix
  // check.
  EXPECT_EQ(text.str().rfind("original hessian\n\n", 0), 0u);
  EXPECT_NE(text.str().find(" |ENDROW| \n"), std::string::npos);
  EXPECT_NE(text.str().find("\n\nTotal Number of Springs: 2\n"), std::string::npos);
}

TEST_F(LegacyHessianPath, CAlphaLinesGoToTheModel) {
  addNodes({0.0, 3.8, 7.6});
  // Counted first, so the check holds whatever lines the model already has.
  const std::size_t before = reader->getElasticNetwork()->pdbLines.size();
  reader->write_C_alphaFile();
  ASSERT_EQ(reader->getElasticNetwork()->pdbLines.size(), before + 3);
  EXPECT_EQ(reader->getElasticNetwork()->pdbLines.back(), cAlphaLine(3, 7.6, 0.0, 0.0));
  EXPECT_EQ(reader->getMaxLines(), 3);
}

TEST_F(LegacyHessianPath, TokenizingAids) {
  EXPECT_EQ(reader->splitString("a  b c"), (std::vector<std::string>{"a", "b", "c"}));
  // Unlike splitString, splitVector does not cut at the space here: two words stay one element.
  EXPECT_EQ(reader->splitVector("a b").size(), 1u);
  testconsole::capture();
  reader->tokenizeString("ATOM   CA");
  reader->testPrintTokenizedLines();
  EXPECT_EQ(testconsole::captured(), "i: 1\nATOM\ni: 2\nCA\n");
}

}  // namespace
