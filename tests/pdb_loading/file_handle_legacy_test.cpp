/*
 * Takes the reader through its Hessian steps on tiny chains given as C-alpha lines: connectivity,
 * then the Hessian, then the eigenvalues and modes. Each step leaves its result in the reader for
 * the next, so the order of the calls matters. The Hessian and the eigenvalues are indexed from 1,
 * the inverse eigenvalues and mode matrices from 0, which explains the offsets in the checks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/anm_hessian.h"
#include "tests/support/console_capture.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"

namespace {

// The serial doubles as the residue number, so each line is a residue of its own. The name starts
// in column 14, as a C-alpha's does, and the element C lands in column 78.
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
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    for (std::size_t i = 0; i < xs.size(); ++i)
      ASSERT_TRUE(reader->add_ATOM_Information(cAlphaLine(int(i) + 1, xs[i], 0.0, 0.0), true));
  }
  // Takes the step as a pointer to member, so one helper serves them all: the text printed is
  // returned and the step's result is kept in lastResult. unique_ptr has no ->* operator, hence
  // the get().
  std::string run(bool (FileHandle::*step)()) {
    testconsole::capture();
    lastResult = (reader.get()->*step)();
    return testconsole::captured();
  }
  void TearDown() override {
    // The reader hands out raw pointers to its atoms and network, and the test deletes both here
    // while the reader still exists to be asked for them.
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
  // Each step has to refuse by itself, without relying on an earlier one having stopped the
  // sequence.
  for (auto step : {&FileHandle::buildConnectivityMatrix, &FileHandle::constructHessianMatrix,
                    &FileHandle::calculateEigen}) {
    const std::string printed = run(step);
    EXPECT_FALSE(lastResult);
    EXPECT_NE(printed.find("at least three nodes"), std::string::npos);
  }
}

TEST_F(LegacyHessianPath, CoincidentNodesAreRefused) {
  // Nodes are counted from 0, so the two at 3.8 are nodes 1 and 2. Their distance of zero would be
  // a divisor in the Hessian.
  addNodes({0.0, 3.8, 3.8, 7.6});
  run(&FileHandle::buildConnectivityMatrix);
  const std::string printed = run(&FileHandle::constructHessianMatrix);
  EXPECT_FALSE(lastResult);
  EXPECT_NE(printed.find("Nodes 1 and 2 lie at one position"), std::string::npos) << printed;
  EXPECT_TRUE(reader->getHessian1D().empty());
  // The refused Hessian was left empty, so this step has to fail too instead of returning modes.
  run(&FileHandle::calculateEigen);
  EXPECT_FALSE(lastResult);
  EXPECT_TRUE(reader->getEigenvalues().empty());
}

// A bent chain, so that exactly six modes are rigid.
TEST_F(LegacyHessianPath, HessianAndModesOfABentChain) {
  // The farthest pair, first and last, is sqrt(7.6² + 3.8² + 3.8²) = 9.3 Å apart, below the cutoff
  // of 11, so each pair of nodes has a spring.
  const std::vector<anm::Point> nodes = {{0, 0, 0}, {3.8, 0, 0}, {3.8, 3.8, 0}, {3.8, 3.8, 3.8}, {7.6, 3.8, 3.8}};
  for (std::size_t i = 0; i < nodes.size(); ++i)
    ASSERT_TRUE(reader->add_ATOM_Information(cAlphaLine(int(i) + 1, nodes[i][0], nodes[i][1], nodes[i][2]), true));
  run(&FileHandle::buildConnectivityMatrix);
  run(&FileHandle::constructHessianMatrix);
  ASSERT_TRUE(lastResult);
  const std::vector<double> expected = anm::hessian(nodes, 11.0);
  ASSERT_EQ(reader->getHessian1D().size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_NEAR(reader->getHessian1D()[k], expected[k], 1e-12) << k;

  run(&FileHandle::calculateEigen);
  ASSERT_TRUE(lastResult);
  // Five nodes with three coordinates each; six rigid motions leave nine modes.
  const int n = 15, modes = n - 6;
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(reader->getEigenvalues()[k], 0.0, 1e-9) << k;
  for (int m = 0; m < modes; ++m) {
    // Entries 1 to 6 are the rigid motions, so mode 0 reads entry 7 and mode 8 the last one, 15.
    // The inverse eigenvalues skip the rigid ones and start at 0.
    const double lambda = reader->getEigenvalues()[m + 7];
    EXPECT_GT(lambda, 1e-3) << m;
    EXPECT_DOUBLE_EQ(reader->getInverseEigenvalues()[m], 1.0 / lambda);
    // H v = lambda v for the mode's column of V, which V transposed holds as a row.
    for (int r = 0; r < n; ++r) {
      double hv = 0.0;
      // The Hessian has n + 1 = 16 entries to a row, with row and column 0 left out of the sum: r
      // = 0, c = 0 reads index 17. V has nine entries to a row, so r = 1, m = 2 is at 11, and at 2
      // * 15 + 1 = 31 in the transposed matrix.
      for (int c = 0; c < n; ++c) hv += expected[(r + 1) * (n + 1) + c + 1] * reader->getModeMatrix()[c * modes + m];
      EXPECT_NEAR(hv, lambda * reader->getModeMatrix()[r * modes + m], 1e-9) << m << " " << r;
      EXPECT_EQ(reader->getModeMatrixT()[m * n + r], reader->getModeMatrix()[r * modes + m]);
    }
  }
}

TEST_F(LegacyHessianPath, SpringsBelowElevenAngstromAndTheWholeDump) {
  // 0-1 exactly 11 A apart are no neighbours; 1-2 just under and 2-3 are;
  // each spring is counted from both ends and printed halved.
  addNodes({0.0, 11.0, 21.999, 25.0});
  EXPECT_NE(run(&FileHandle::buildConnectivityMatrix).find("total springs in file: 2"), std::string::npos);
  EXPECT_NE(run(&FileHandle::constructHessianMatrix).find("Constructing Hessian matrix from 4 C alpha atoms..."),
            std::string::npos);
  run(&FileHandle::calculateEigen);
  ASSERT_TRUE(lastResult);
  testconsole::capture();
  ASSERT_TRUE(reader->printHessianMatrix());
  testconsole::captured();
  // The dump has a fixed name in the working directory. It is read completely before it is
  // removed, and removed before the checks so that a failure leaves no file behind.
  std::ifstream dump("hessianMatrixFILEOPENCLASS.txt");
  std::stringstream text;
  text << dump.rdbuf();
  std::remove("hessianMatrixFILEOPENCLASS.txt");
  // rfind with position 0 matches only at the very start of the text.
  EXPECT_EQ(text.str().rfind("original hessian\n\n", 0), 0u);
  EXPECT_NE(text.str().find(" |ENDROW| \n"), std::string::npos);
  EXPECT_NE(text.str().find("\n\nTotal Number of Springs: 2\n"), std::string::npos);
}

TEST_F(LegacyHessianPath, CAlphaLinesGoToTheModel) {
  addNodes({0.0, 3.8, 7.6});
  // The model may already hold lines, so only the growth by three is checked.
  const std::size_t before = reader->getElasticNetwork()->pdbLines.size();
  reader->write_C_alphaFile();
  ASSERT_EQ(reader->getElasticNetwork()->pdbLines.size(), before + 3);
  EXPECT_EQ(reader->getElasticNetwork()->pdbLines.back(), cAlphaLine(3, 7.6, 0.0, 0.0));
  EXPECT_EQ(reader->getMaxLines(), 3);
  // Atoms read afterwards still find their element's colour and radius.
  ASSERT_TRUE(reader->add_ATOM_Information(cAlphaLine(4, 11.4, 0.0, 0.0), true));
  // The count follows each atom added, also after the lines were handed over.
  EXPECT_EQ(reader->getMaxLines(), 4);
  EXPECT_EQ(reader->getAtomList().back()->radius, reader->getAtomList().front()->radius);
}

TEST_F(LegacyHessianPath, TokenizingAids) {
  // The double blank gives no empty piece between a and b. splitVector, by contrast, returns a
  // single element for its two words.
  EXPECT_EQ(reader->splitString("a  b c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(reader->splitVector("a b").size(), 1u);
  testconsole::capture();
  reader->tokenizeString("ATOM   CA");
  reader->testPrintTokenizedLines();
  EXPECT_EQ(testconsole::captured(), "i: 1\nATOM\ni: 2\nCA\n");
}

}  // namespace
