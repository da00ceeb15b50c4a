// Node colours of the colouring panel: hues per chain, rainbows along the
// chains, and chosen colours by chain, residue name and residue number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace {

// Chains of the given lengths along x, one residue name per node from the
// list, cycling; identifiers A, B, C, ...
std::unique_ptr<ElasticNetworkModel> chainsOf(const std::vector<int>& lengths,
                                               const std::vector<std::string>& names = {"ALA", "GLY"}) {
  std::vector<std::vector<XRKBackboneData>> chains;
  std::vector<std::string> ids;
  // Runs on across the chains, so positions and names do not start again with a chain, while
  // residue numbers do: in {4, 4}, node 5 is GLY number 2 of chain B.
  int i = 0;
  for (std::size_t c = 0; c < lengths.size(); ++c) {
    ids.push_back(std::string(1, static_cast<char>('A' + c)));
    chains.emplace_back();
    for (int k = 0; k < lengths[c]; ++k, ++i) {
      XRKBackboneData node;
      node.position = Vector3d(38.0f * i, 0.0f, 0.0f);
      node.chainID = ids.back();
      node.resName = names[i % names.size()];
      node.resSeq = std::to_string(k + 1);
      chains.back().push_back(node);
    }
  }
  auto model = std::make_unique<ElasticNetworkModel>();
  testconsole::capture();
  model->recieveChainList(chains);
  model->generateRenderingBB();
  model->buildLightAtomList();
  model->insertChainIDs(ids);
  testconsole::captured();
  return model;
}

// The expected colour uses the model's own conversion at saturation 255 and value 200. The
// division is done in double and then narrowed, which matters because the tests compare floats
// exactly.
Vector3d hue(int h) {
  int r = 0, g = 0, b = 0;
  ElasticNetworkModel::HSVtoRGB(r, g, b, h, 255, 200);
  return Vector3d(static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0));
}

struct ChainHues {
  std::vector<int> lengths;
  std::vector<int> hues;  // per chain
};

class ColourByChain : public testing::TestWithParam<ChainHues> {};

TEST_P(ColourByChain, EachChainTakesItsHueFrom240Down) {
  auto model = chainsOf(GetParam().lengths);
  model->generateColourList();
  int i = 0;
  for (std::size_t c = 0; c < GetParam().lengths.size(); ++c)
    for (int k = 0; k < GetParam().lengths[c]; ++k, ++i)
      EXPECT_EQ(model->nodes[i]->residueColour, hue(GetParam().hues[c])) << "node " << i;
}

// Hues are 240 / chains apart, so three chains get 240, 160 and 80; 0 is not reached.
INSTANTIATE_TEST_SUITE_P(Chains, ColourByChain,
                         testing::Values(ChainHues{{5}, {240}}, ChainHues{{4, 4}, {240, 120}},
                                         ChainHues{{3, 3, 3}, {240, 160, 80}}));

TEST(ColourBySequence, TwoChainsOf30And70StepByFourPointEightIntoNegativeHues) {
  auto model = chainsOf({30, 70});
  model->generateColourListOverSeq();
  // hue() shares the model's conversion, so one colour is pinned here by its numbers: hue 240 is
  // pure blue.
  EXPECT_EQ(hue(240), Vector3d(0.0f, 0.0f, static_cast<float>(200 / 255.0)));
  EXPECT_EQ(model->nodes[0]->residueColour, hue(240));
  // 240 - 139.2 = 100.8, cut to 100.
  EXPECT_EQ(model->nodes[29]->residueColour, hue(static_cast<int>(240 - 29 * 4.8)));
  EXPECT_EQ(model->nodes[30]->residueColour, hue(240));
  // 240 - 331.2 = -91.2, cut towards zero to -91. The 240 degrees are used up after 50 steps, so
  // the longer chain runs below zero.
  const int lastHue = static_cast<int>(240 - 69 * 4.8);
  ASSERT_LT(lastHue, 0);
  EXPECT_EQ(model->nodes[99]->residueColour, hue(lastHue));
}

TEST(ColourByPanel, ChainsMatchExactlyWhileNamesAndNumbersAreTrimmed) {
  auto model = chainsOf({4, 4});
  const Vector3d red(1.0f, 0.0f, 0.0f), green(0.0f, 1.0f, 0.0f), grey = model->nodes[0]->residueColour;
  // The trailing space is kept in the comparison, so chain A does not match and no node changes.
  model->addChainID("A ", red);
  for (Atom* node : model->nodes) EXPECT_EQ(node->residueColour, grey);

  testconsole::capture();
  model->addResidue(" ALA", red);
  EXPECT_EQ(testconsole::captured().find("setting colour"), 0u);
  for (Atom* node : model->nodes) EXPECT_EQ(node->residueColour, node->resName == "ALA" ? red : grey);

  testconsole::capture();
  // Here both arguments are trimmed, the chain too. Number 2 exists in both chains: node 5 in B
  // takes the colour, node 1 in A must not.
  model->addSeqChain(" 2 ", "B ", green);
  EXPECT_NE(testconsole::captured().find("setting colour from seqNum"), std::string::npos);
  EXPECT_EQ(model->nodes[5]->residueColour, green);
  EXPECT_NE(model->nodes[1]->residueColour, green);

  // Back to the colour the nodes had before any choice.
  model->clearAllResCols();
  for (Atom* node : model->nodes) EXPECT_EQ(node->residueColour, grey);
}

TEST(ColourByPanel, SearchesTrimBothSides) {
  auto model = chainsOf({3});
  // The space is after the stored name and before the searched one, so a match needs both trimmed.
  model->insertResidueList({"ALA ", "GLY"});
  EXPECT_TRUE(model->searchResidue(" ALA"));
  EXPECT_TRUE(model->searchChainID("A "));
  EXPECT_FALSE(model->searchChainID("B"));
  // No number list was inserted, so nothing is found although a node numbered 1 exists.
  EXPECT_FALSE(model->searchseqNumList("1"));
}

}  // namespace
