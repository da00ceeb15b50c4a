// The C-alpha export: REMARK groups of the kept forces, the stored node lines
// moved by the displacement, END.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "molecule/pdb_atom_record.h"
#include "molecule/pdb_line.h"
#include "network/export/pad_string.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"
#include "network_fixture.h"
#include "pdb_nodes.h"
#include "stored_network.h"

namespace {

namespace fs = std::filesystem;

TEST(PadString, CoordinateFieldsOfEightCharacters) {
  const struct {
    float value;
    const char* text;
    const char* field;
  } cases[] = {
      {12.5f, "12.5", "  12.5  "},      {-3.25f, "-3.25", "  -3.25 "},    {3.0f, "3", "   3.   "},
      {1.23456f, "1.23456", "   1.234"}, {-0.0625f, "-0.0625", "  -0.062"}, {1014.5f, "1014.5", "1014.5  "},
      {0.0f, "0", "   0.   "},         {0.0001234f, "0.0001234", "   0.000"}, {-999.999f, "-999.999", "-999.999"},
      // Wider integer parts keep the eight columns with fewer fraction digits.
      {-1000.0f, "-1000", "-1000.  "},   {-1234.5f, "-1234.5", "-1234.5 "},   {10000.25f, "10000.25", "10000.25"},
      {-123456.7f, "-123456.7", "-123456."}, {12345678.0f, "12345680", "12345680"},
      // No eight columns hold it: the export refuses it.
      {-12345678.0f, "-12345680", "-12345680"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(network::numberText(c.value), c.text);
    EXPECT_EQ(padString(c.text), c.field);
  }
}

class CAlphaExport : public ::testing::Test {
 protected:
  // The stored network read back from its data file, as a saved-files load
  // makes its nodes.
  void SetUp() override {
    auto analysed = testnet::makeAnalysedModel();
    analysed->setFileNames(folder.path().string());
    ASSERT_TRUE(analysed->writeEigenDataToNewFile());
    model = std::make_unique<ElasticNetworkModel>();
    ASSERT_TRUE(model->inputMainFile(analysed->eigenDataFileName));
    model->calcDistances();
    ASSERT_TRUE(model->generateRenderingBB());
    model->buildLightAtomList();
    ASSERT_EQ(model->amountOfAtoms, testnet::kStoredNodes);
    model->totalMaxModes = 7;
  }

  void keep(int i, Vector3d kcal, Vector3d newtons, std::vector<int> selection) {
    Atom& node = *model->nodes[i];
    node.oldKcalForce = node.appliedForce = kcal;
    node.savedForce = node.hapticForce = newtons;
    std::copy(selection.begin(), selection.end(), node.stateArray);
  }

  std::string exported() {
    const fs::path path = folder.path() / "export.pdb";
    EXPECT_TRUE(model->write_C_alphaFile(path.string()));
    return testnet::fileBytes(path);
  }

  testnet::TemporaryFolder folder;
  ui::ScriptedPrompter prompter;
  std::unique_ptr<ElasticNetworkModel> model;
};

// Two kept forces, one applied with the slider and one with the mode boxes,
// on a C-alpha and on the phosphorus of the DNA chain; every node moved.
TEST_F(CAlphaExport, GoldenFileOfTwoKeptForces) {
  const double d[] = {0.25, -0.5, 1.125,  0.1, 0.0, 0.0,   -10.0, 0.0, 0.0,
                      0.0001, 0.0, -0.2,  1000.5, 0.0, -0.0625};
  std::copy(std::begin(d), std::end(d), model->displacement.get());
  keep(1, Vector3d(-1.0f, 2.0f, -0.5f), Vector3d(0.5f, 0.25f, -1.0f), {SimModeSlider, 3});
  keep(4, Vector3d(0.0f, 0.0f, 3.0f), Vector3d(0.0f, 0.0f, -0.75f), {SimModeSelected, 2, 3, 0});
  EXPECT_EQ(exported(), testnet::fileBytes(testnet::dataFile("c_alpha_export_golden.pdb")));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(CAlphaExport, TheRemarkGroupOfEachSelectionKind) {
  const struct {
    std::vector<int> selection;
    std::string after;
  } cases[] = {
      {{SimModeMaximum, 4}, "REMARK  MAXIMUM MODES ACTIVE FOR FORCE 7\n"},
      {{SimModeSlider, 4}, "REMARK  MODE SLIDER ACTIVE FOR FORCE 4\n"},
      {{SimModeSelected, 1, 5}, "REMARK  MODE BUTTONS ACTIVE FOR FORCE \nREMARK  MODE NUMBER 6\n"},
      {{9, 4}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection[0]);
    keep(2, Vector3d(1.0f, 0.0f, 0.0f), Vector3d(0.5f, 0.25f, -1.0f), c.selection);
    const std::string text = exported();
    const std::string remark =
        "REMARK   1 Force Applied to SER 3 A: (X) 0.5 (Y) 0.25 (Z) -1 KCalPerMolPerAngstrom: 1 Newtons: 1.14564\n";
    EXPECT_EQ(text.substr(0, remark.size() + c.after.size()), remark + c.after);
    EXPECT_EQ(text.substr(remark.size() + c.after.size(), 6), "ATOM  ");
  }
}

TEST_F(CAlphaExport, WithoutKeptForcesOnlyTheNodeLinesAndEnd) {
  const std::string text = exported();
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.size(), 80u) << line;
    if (line.rfind("ATOM", 0) == 0) ++count;
  }
  EXPECT_EQ(count, testnet::kStoredNodes);
  EXPECT_EQ(text.substr(text.size() - 81), "END" + std::string(77, ' ') + "\n");
}

// Nothing is said to be saved that was not: a folder that does not exist, or
// a folder in the way of the file, gives the message box, and no temporary
// file stays behind.
TEST_F(CAlphaExport, AFailedWriteTellsTheUser) {
  fs::create_directory(folder.path() / "in the way");
  for (const fs::path& path : {folder.path() / "missing" / "export.pdb", folder.path() / "in the way"}) {
    SCOPED_TRACE(path);
    const std::size_t shown = prompter.messages().size();
    EXPECT_FALSE(model->write_C_alphaFile(path.string()));
    ASSERT_EQ(prompter.messages().size(), shown + 1);
    EXPECT_EQ(prompter.messages().back().caption, "C Alpha Export Error");
    EXPECT_FALSE(fs::is_regular_file(path));
    EXPECT_EQ(testnet::namesIn(folder.path()), (std::set<std::string>{"9XYZ.hdv", "9XYZ.ppy", "in the way"}));
  }
}

// The stored lines of a file, as a build that stores every ATOM line keeps
// them, read back from an .hdv written for `nodes` nodes.
std::unique_ptr<ElasticNetworkModel> readFromHdv(const std::vector<std::string>& lines, int nodes,
                                                 const testnet::TemporaryFolder& folder) {
  auto written = testnet::makeAnalysedModel(lines, nodes);
  written->setFileNames(folder.path().string());
  EXPECT_TRUE(written->writeEigenDataToNewFile());
  auto model = std::make_unique<ElasticNetworkModel>();
  EXPECT_TRUE(model->inputMainFile(written->eigenDataFileName));
  model->calcDistances();
  EXPECT_TRUE(model->generateRenderingBB());
  model->buildLightAtomList();
  EXPECT_EQ(model->amountOfAtoms, nodes);
  return model;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The node lines of an export: every line before END.
std::vector<std::string> nodeLinesOf(const std::string& exported) {
  std::vector<std::string> lines;
  for (const std::string& line : linesOf(exported))
    if (line.rfind("ATOM", 0) == 0 || line.rfind("HETATM", 0) == 0) lines.push_back(line);
  return lines;
}

std::string exportOf(ElasticNetworkModel& model, const testnet::TemporaryFolder& folder) {
  const fs::path path = folder.path() / "export.pdb";
  EXPECT_TRUE(model.write_C_alphaFile(path.string()));
  return testnet::fileBytes(path);
}

// The nodes the PDB reader finds in an export, with their coordinates.
std::vector<testdata::PdbNode> readBack(const std::string& exported, const testnet::TemporaryFolder& folder) {
  const fs::path path = folder.path() / "read back.pdb";
  testnet::writeFileBytes(path, exported);
  return testdata::readPdbNodes(path.string());
}

// Lines the .hdv reader makes nodes of though they hold no readable
// coordinates (zero stands in) and further alternate locations: each node
// still gets exactly its own line, and the export reads back as the
// network's nodes.
TEST(CAlphaExportOfStoredLines, EveryNodeGetsItsOwnLine) {
  std::vector<std::string> unreadable = linesOf(testnet::fileBytes(testnet::dataFile("unreadable_lines.pdb")));
  std::vector<std::string> alternates = testnet::storedLines();
  alternates[3] = testnet::atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.8, 0.3, -0.2, 13.0, 'A');
  alternates.insert(alternates.begin() + 4, testnet::atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.9, 0.4, -0.1, 13.0, 'B'));
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> residues;  // of the nodes, in order
    std::vector<double> x;              // the nodes' x as exported
  } cases[] = {
      {"unreadable coordinates", unreadable, {"  10", "  11", "  12", "  13"}, {1.5, 4.0, 0.0, 5.3}},
      {"every alternate location", alternates, {"   1", "   2", "   2", "   3", "   4", "   5"},
       {1.0, 4.8, 4.9, 8.2, 11.5, 14.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testnet::TemporaryFolder folder;
    const int n = static_cast<int>(c.residues.size());
    auto model = readFromHdv(c.lines, n, folder);
    for (int j = 0; j < 3 * n; ++j) model->displacement[j] = 0.0;
    const std::string exported = exportOf(*model, folder);
    const std::vector<std::string> lines = nodeLinesOf(exported);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(n)) << exported;
    const std::vector<testdata::PdbNode> back = readBack(exported, folder);
    ASSERT_EQ(back.size(), static_cast<std::size_t>(n)) << exported;
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(lines[k].substr(22, 4), c.residues[k]) << "node " << k;
      EXPECT_EQ(pdb::trimmed(lines[k].substr(22, 4)), pdb::trimmed(model->nodes[k]->resSeq)) << "node " << k;
      EXPECT_NEAR(back[k].x, c.x[k], 1e-6) << "node " << k;
      EXPECT_EQ(back[k].resSeq, c.residues[k]);
    }
  }
}

// A coordinate beyond -999.999 to 9999.999 keeps its eight columns with
// fewer decimals, so every later field stays in place and the file reads
// back whole; one no eight columns hold stops the export with a message.
TEST_F(CAlphaExport, WideCoordinatesKeepTheirColumns) {
  const int n = model->amountOfAtoms;
  const double wide[] = {-1001.5, 10000.25, -99999.0, 999999.5, 5000000.0};
  for (int k = 0; k < n; ++k)
    for (int a = 0; a < 3; ++a) model->displacement[3 * k + a] = a == 1 ? wide[k] : 0.0;
  const std::string text = exported();
  const std::vector<std::string> lines = nodeLinesOf(text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(n));
  const std::vector<testdata::PdbNode> back = readBack(text, folder);
  ASSERT_EQ(back.size(), static_cast<std::size_t>(n)) << text;
  for (int k = 0; k < n; ++k) {
    const std::string& stored = model->pdbLines[static_cast<std::size_t>(model->backboneList[k].storedLine)];
    EXPECT_EQ(lines[k].size(), 80u) << lines[k];
    EXPECT_EQ(lines[k].substr(54), stored.substr(54)) << lines[k];
    EXPECT_EQ(back[k].x, pdb::readStoredAtomRecord(stored).x) << "x unmoved";
    const double expected = static_cast<float>(pdb::readStoredAtomRecord(stored).y + wide[k]);
    EXPECT_NEAR(back[k].y, expected, std::fabs(expected) * 1e-6 + 0.01) << lines[k];
  }

  for (double beyond : {1.0e8, -2.0e7, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(beyond);
    model->displacement[3 * 2] = beyond;
    const fs::path path = folder.path() / "refused.pdb";
    const std::size_t shown = prompter.messages().size();
    EXPECT_FALSE(model->write_C_alphaFile(path.string()));
    ASSERT_EQ(prompter.messages().size(), shown + 1);
    EXPECT_EQ(prompter.messages().back().caption, "C Alpha Export Error");
    EXPECT_NE(prompter.messages().back().text.find("x coordinate of node 3 (SER 3 A)"), std::string::npos)
        << prompter.messages().back().text;
    EXPECT_FALSE(fs::exists(path));
  }
}

// What earlier writes left beside the file, cut off before they were done,
// goes with the next write that succeeds.
TEST_F(CAlphaExport, ASuccessfulWriteLeavesOnlyItsFile) {
  for (const char* leftover : {"export.pdb.2147483647-0.tmp", "export.pdb.tmp", "export.pdb.old"})
    testnet::writeFileBytes(folder.path() / leftover, "left behind");
  EXPECT_TRUE(model->write_C_alphaFile((folder.path() / "export.pdb").string()));
  EXPECT_EQ(testnet::namesIn(folder.path()), (std::set<std::string>{"9XYZ.hdv", "9XYZ.ppy", "export.pdb"}));
}

// 1A1P starts without a header, its first line being an ATOM record that the
// reader makes a node of: the k-th exported line is still node k's.
TEST(CAlphaExportOfARealFile, EachNodeLineIsItsOwnNodes) {
  for (const char* name : {"1A1P.pdb", "1UBI.pdb"}) {
    SCOPED_TRACE(name);
    FileHandle reader;
    ASSERT_TRUE(reader.openFile(testnet::dataFile(name)));
    std::unique_ptr<ElasticNetworkModel> model(reader.getElasticNetwork());
    model->calcDistances();
    ASSERT_TRUE(model->generateRenderingBB());
    model->buildLightAtomList();
    testnet::TemporaryFolder folder;
    const fs::path path = folder.path() / "export.pdb";
    ASSERT_TRUE(model->write_C_alphaFile(path.string()));
    std::istringstream lines(testnet::fileBytes(path));
    std::string line;
    int k = 0;
    while (std::getline(lines, line) && line.rfind("END", 0) != 0) {
      ASSERT_LT(k, model->amountOfAtoms);
      const Atom& node = *model->nodes[k];
      EXPECT_EQ(line.substr(17, 3), node.resName) << "node " << k;
      EXPECT_EQ(line.substr(21, 1), node.chainID) << "node " << k;
      EXPECT_EQ(pdb::trimmed(line.substr(22, 4)), pdb::trimmed(node.resSeq)) << "node " << k;
      ++k;
    }
    EXPECT_EQ(k, model->amountOfAtoms);
    for (Atom* atom : reader.getAtomList()) delete atom;
  }
}

}  // namespace
