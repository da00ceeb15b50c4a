// Real PDB entries read with the node count, chains, experiment and
// temperature their headers imply.
#include <cmath>
#include <fstream>

#include "molecule/pdb_line.h"
#include "molecule/scene_units.h"
#include "reader_fixture.h"

namespace {

using testpdb::ReaderTest;

struct RealFile {
  std::string name;
  std::string code;
  int atoms;
  int nodes;
  std::vector<std::size_t> chainSizes;
  std::vector<std::string> chainIDs;
  bool nmr;
  float temperature;
  int defaultBoxes;  // "PDB File Error" boxes for a missing type or temperature
  bool asksForCode = false;  // no HEADER line: the unanswered question keeps "XXXX"
};

void PrintTo(const RealFile& file, std::ostream* out) { *out << file.name; }

class RealFiles : public ReaderTest, public testing::WithParamInterface<RealFile> {};

TEST_P(RealFiles, ReadWithTheStructureTheirHeadersImply) {
  const RealFile& expected = GetParam();
  readData(expected.name);
  ASSERT_TRUE(ok);
  EXPECT_EQ(reader->getAmountOfAtoms(), expected.atoms);
  EXPECT_EQ(static_cast<int>(atoms.size()), expected.atoms);
  EXPECT_EQ(static_cast<int>(model->backboneList.size()), expected.nodes);
  EXPECT_EQ(static_cast<int>(model->pureCoordList.size()), expected.nodes);
  EXPECT_EQ(chainSizes(), expected.chainSizes);
  EXPECT_EQ(model->chainIDs, expected.chainIDs);
  EXPECT_EQ(model->nmrExperiment, expected.nmr);
  EXPECT_EQ(model->temperature, expected.temperature);
  EXPECT_EQ(model->pdbName, expected.code);
  EXPECT_EQ(static_cast<int>(prompter.messages().size()), expected.defaultBoxes);
  for (const ui::MessageBox& box : prompter.messages()) EXPECT_EQ(box.caption, "PDB File Error");
  EXPECT_EQ(prompter.textQuestions().size(), expected.asksForCode ? 1u : 0u);
  EXPECT_EQ(model->totalAmountOfAtoms, static_cast<int>(model->pdbLines.size()));
  for (const std::string& line : model->pdbLines)
    EXPECT_EQ(line.find('\r'), std::string::npos) << "line ends are not part of a stored line";
}

// Atom counts are the ATOM/HETATM records of the first model, each atom in
// its first alternate location only.
INSTANTIATE_TEST_SUITE_P(
    Entries, RealFiles,
    testing::Values(
        RealFile{"1UBI.pdb", "1UBI", 683, 76, {76, 0}, {"A"}, false, 300.0f, 0},
        // CRLF line ends and no line end after END.
        RealFile{"1CRN.pdb", "1CRN", 327, 46, {46, 0}, {"A"}, false, 300.0f, 0},
        // Protein and DNA, no header (the first line is a HELIX record), and the
        // SAH ligand's CA is a node of its own chain after the last TER.
        RealFile{"3MHT.pdb", "XXXX", 3211, 352, {12, 12, 327, 1}, {"C", "D", "A"}, false, 300.0f, 2, true},
        // NMR ensemble of three models: the first is read.
        RealFile{"2K39_truncated.pdb", "2K39", 167, 10, {10, 0}, {"A"}, true, 308.0f, 0},
        // Alternate locations A/B/C on 13 C-alpha lines of 46 residues.
        RealFile{"1EJG.pdb", "1EJG", 650, 46, {46, 0}, {"A"}, false, 100.0f, 0},
        // No header: the first line is an ATOM record.
        RealFile{"1A1P.pdb", "XXXX", 208, 13, {13, 0}, {" "}, false, 300.0f, 2, true},
        // C-alpha only, no TER: no chain identifier is listed.
        RealFile{"1UBI_CA.pdb", "XXXX", 76, 76, {76}, {}, false, 300.0f, 2, true},
        // Bare TER lines: every one opens a chain.
        RealFile{"RTER.pdb", "XXXX", 42, 2, {2, 0, 0, 0, 0, 0, 0, 0, 0}, {" ", "A"}, false,
                 300.0f, 2, true}),
    [](const testing::TestParamInfo<RealFile>& info) {
      std::string name = info.param.name.substr(0, info.param.name.find('.'));
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(ReaderTest, TheFirstLineIsStoredOnceAndAlsoReadAsARecord) {
  readData("1A1P.pdb");
  ASSERT_TRUE(ok);
  // 208 ATOM lines (the first among them) and one TER line.
  EXPECT_EQ(model->pdbLines.size(), 209u);
  EXPECT_EQ(model->totalAmountOfAtoms, 209);
  EXPECT_EQ(model->pdbLines[0].substr(0, 16), "ATOM      1  N  ");
  EXPECT_EQ(model->pdbLines[1].substr(0, 16), "ATOM      2  CA ");
  EXPECT_EQ(atoms.front()->getMyInfo(), "N   ILE     1");
  EXPECT_TRUE(Vector3d::isEqual(atoms.front()->filePosition, Vector3d(-71.58f, 53.59f, 6.06f),
                                1e-4f));
}

TEST_F(ReaderTest, OnlyTheFirstModelOfAnEnsembleIsRead) {
  readData("2K39_truncated.pdb");
  ASSERT_TRUE(ok);
  EXPECT_EQ(testpdb::occurrences(console, "Read the first of 3 models; 2 further models skipped"),
            1);
  // Header, the 167 atoms and the one TER of model 1.
  EXPECT_EQ(model->pdbLines.size(), 169u);
  for (const XRKBackboneData& node : model->backboneList) EXPECT_EQ(node.nucleicAcid, false);
  std::vector<std::string> residues;
  for (const XRKBackboneData& node : model->backboneList) residues.push_back(node.resSeq);
  EXPECT_EQ(residues, (std::vector<std::string>{"   1", "   2", "   3", "   4", "   5", "   6",
                                                "   7", "   8", "   9", "  10"}));
}

TEST_F(ReaderTest, OnlyTheFirstAlternateLocationOfAnAtomIsRead) {
  readData("1EJG.pdb");
  ASSERT_TRUE(ok);
  std::vector<std::string> residues;
  for (const XRKBackboneData& node : model->chainList[0]) residues.push_back(node.resSeq);
  // One node per residue, in order: no alternate C-alpha became a node.
  ASSERT_EQ(residues.size(), 46u);
  for (int i = 0; i < 46; ++i) EXPECT_EQ(std::stoi(residues[i]), i + 1);
  // Residue 22 is Pro in location A and Ser in B and C.
  EXPECT_EQ(model->chainList[0][21].resName, "PRO");
  EXPECT_NE(console.find("Skipped "), std::string::npos);
  for (std::size_t i = 0; i + 1 < model->chainList[0].size(); ++i) {
    const float gap = model->chainList[0][i].position.euclideanDistance(
        model->chainList[0][i + 1].position);
    EXPECT_GT(gap, 30.0f) << "nodes " << i << " and " << i + 1 << " nearly coincide";
  }
}

TEST_F(ReaderTest, AtomsAndNodesAreCentredOnTheMoleculeAndBoxedByTheCorners) {
  readData("1UBI.pdb");
  ASSERT_TRUE(ok);
  const Vector3d centre = reader->getMidPoint();
  EXPECT_TRUE(Vector3d::isEqual(centre, Vector3d(), 0.01f));

  const Vector3d low = reader->findMinCoord();
  const Vector3d high = reader->findMaxCoord();
  for (unsigned axis = 0; axis < 3; ++axis) {
    float lowest = 1e9f, highest = -1e9f;
    for (const Atom* atom : atoms) {
      lowest = std::min(lowest, atom->localPosition[axis] - atom->radius);
      highest = std::max(highest, atom->localPosition[axis] + atom->radius);
    }
    EXPECT_NEAR(low[axis], lowest - 0.1f, 1e-3f) << axis;
    EXPECT_NEAR(high[axis], highest + 0.1f, 1e-3f) << axis;
  }

  // Nodes keep the file's coordinates in ångström and the uncentred scene
  // positions per chain; the model's node list is centred like the atoms.
  // First C-alpha of 1UBI: MET 1 at (26.381, 25.361, 2.894).
  EXPECT_EQ(model->pureCoordList.front(), Vector3d(26.381f, 25.361f, 2.894f));
  EXPECT_TRUE(Vector3d::isEqual(model->chainList[0].front().position,
                                Vector3d(263.81f, 253.61f, 28.94f), 1e-4f));
  const Atom* firstCAlpha = atoms[1];
  ASSERT_EQ(firstCAlpha->getMyInfo(), "CA  MET A   1");
  EXPECT_TRUE(Vector3d::isEqual(model->backboneList.front().position, firstCAlpha->localPosition,
                                1e-3f));
  EXPECT_EQ(reader->getBackbone().getNodes().size(), 76u);
  EXPECT_FLOAT_EQ(reader->getBackbone().getNodes().front().distance,
                  model->chainList[0][0].position.euclideanDistance(
                      model->chainList[0][1].position) / static_cast<float>(kSceneUnitsPerAngstrom));
}

TEST_F(ReaderTest, WatersAreAtomsButNeverNodes) {
  readData("1UBI.pdb");
  int waters = 0;
  for (const Atom* atom : atoms)
    if (atom->isWater()) {
      ++waters;
      EXPECT_EQ(atom->getResidueName(), "HOH");
    }
  EXPECT_EQ(waters, 58 + 23);
  for (const XRKBackboneData& node : model->backboneList) EXPECT_NE(node.resName, "HOH");
}

// A real entry as several simulation packages write it, every atom name
// starting in column 13 ("CA  "): the same nodes as the entry itself, and
// one console line that says how many names were misaligned.
TEST_F(ReaderTest, NamesFromColumn13AreReadAsNodes) {
  readData("1CRN.pdb");
  ASSERT_TRUE(ok);
  std::vector<Vector3d> aligned;
  for (const XRKBackboneData& node : model->backboneList) aligned.push_back(node.position);
  TearDown();

  const std::string path = ::testing::TempDir() + "1CRN_names_from_column_13.pdb";
  {
    std::ifstream in(testpdb::dataFile("1CRN.pdb"));
    std::ofstream out(path);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("ATOM", 0) == 0 || line.rfind("HETATM", 0) == 0) {
        std::string name = pdb::trimmed(line.substr(12, 4));
        name.resize(4, ' ');
        line.replace(12, 4, name);
      }
      out << line << '\n';
    }
  }
  read(path);
  ASSERT_TRUE(ok);
  ASSERT_EQ(model->backboneList.size(), aligned.size());
  for (std::size_t k = 0; k < aligned.size(); ++k) EXPECT_EQ(model->backboneList[k].position, aligned[k]) << k;
  EXPECT_EQ(testpdb::occurrences(console, "46 C-alpha or phosphorus atom names start in column 13 instead of 14"), 1)
      << console;
  EXPECT_TRUE(prompter.messages().empty() || prompter.messages().back().text.find("No C-alpha") == std::string::npos);
}

}  // namespace
