// Hand-written files for what the real entries lack: a placeholder ID code,
// short header lines, electron microscopy, unreadable lines, element columns
// and files that yield nothing.
#include <fstream>

#include "tests/support/console_capture.h"
#include "reader_fixture.h"

namespace {

using testpdb::occurrences;
using testpdb::ReaderTest;

// Compared as a whole, so the blanks at the joins of the literals count too.
const char* const kTypeDefault =
    "Experiment type unable to be determined from PDB File. Defaulting to X-RAY DIFFRACTION "
    "Experiment data...";
const char* const kTemperatureDefault =
    "Experiment temperature unable to be determined from PDB File. Defaulting temperature to "
    "300K...";

TEST_F(ReaderTest, PlaceholderCodeAsksForThePdbCode) {
  // The blanks around the answer must be gone from pdbName below.
  prompter.answerTexts({std::string(" 1ABC ")});
  readData("placeholder_code.pdb");
  ASSERT_TRUE(ok);
  ASSERT_EQ(prompter.textQuestions().size(), 1u);
  const ui::TextQuestion question = prompter.textQuestions()[0];
  EXPECT_EQ(question.kind, ui::TextKind::PdbCode);
  EXPECT_EQ(question.caption, "File Data Warning");
  EXPECT_EQ(question.prompt, "Please Enter PDB code for current protein");
  EXPECT_EQ(model->pdbName, "1ABC");
  // The stored first line keeps the file's placeholder.
  EXPECT_EQ(model->pdbLines[0].substr(62, 4), "XXXX");
  // The console shows the code found in the file and then the one that replaced it.
  EXPECT_NE(console.find("Before: XXXX\n1ABC\n"), std::string::npos);
  EXPECT_FALSE(model->nmrExperiment);
  EXPECT_EQ(model->temperature, 100.0f);
  // No message box means that neither the experiment type nor the temperature fell back on its
  // default; 100 K is not the default of 300 K.
  EXPECT_TRUE(prompter.messages().empty());
}

// 3MHT starts with a HELIX record, whose column 63 on holds no ID code.
TEST_F(ReaderTest, FileWithoutAHeaderAsksForTheCodeOfferingTheFilesName) {
  prompter.answerTexts({std::string("3MHT")});
  readData("3MHT.pdb");
  ASSERT_TRUE(ok);
  ASSERT_EQ(prompter.textQuestions().size(), 1u);
  EXPECT_EQ(prompter.textQuestions()[0].kind, ui::TextKind::PdbCode);
  // The file's name is only offered as the initial text; the code itself still comes from the
  // answer.
  EXPECT_EQ(prompter.textQuestions()[0].initial, "3MHT");
  EXPECT_EQ(model->pdbName, "3MHT");
  // The answer goes to pdbName, while getPDB_Code() stays empty.
  EXPECT_EQ(model->getPDB_Code(), "");
  EXPECT_NE(console.find("Before: \n3MHT\n"), std::string::npos);
}

TEST_F(ReaderTest, UnansweredCodeQuestionKeepsThePlaceholder) {
  // An empty optional is a question left without an answer; the blanks are an answer with nothing
  // in it. Both must leave the file's own XXXX in place.
  for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                   std::optional<std::string>("   ")}) {
    // Built before the read and new in each pass, so that its count of one question belongs to
    // this pass alone.
    ui::ScriptedPrompter scripted;
    scripted.answerTexts({answer});
    readData("placeholder_code.pdb");
    EXPECT_EQ(model->pdbName, "XXXX");
    EXPECT_EQ(scripted.textQuestions().size(), 1u);
    // gtest calls TearDown() once more after the body. Resetting atoms and model here keeps that
    // call from meeting the objects of a finished pass.
    TearDown();
    atoms.clear();
    model = nullptr;
  }
}

TEST_F(ReaderTest, FirstLineOf62ColumnsGivesAnEmptyCodeWithoutAsking) {
  // The ID code sits in columns 63 to 66, so a first line of 62 columns ends just before it.
  // Unlike the placeholder, this missing code raises no question.
  readData("header_62_columns.pdb");
  ASSERT_TRUE(ok);
  EXPECT_EQ(model->pdbName, "");
  EXPECT_TRUE(prompter.textQuestions().empty());
  EXPECT_EQ(atoms.size(), 1u);
}

TEST_F(ReaderTest, ExperimentBlockWithoutTemperatureKeepsTheRecordsAfterIt) {
  readData("electron_microscopy.pdb");
  ASSERT_TRUE(ok);
  EXPECT_EQ(atoms.size(), 3u);
  // The list of chains ends with an empty one, while chainIDs names only the chain that has atoms.
  EXPECT_EQ(chainSizes(), (std::vector<std::size_t>{3, 0}));
  EXPECT_EQ(model->chainIDs, (std::vector<std::string>{"A"}));
  // Header, three atoms, one TER.
  EXPECT_EQ(model->pdbLines.size(), 5u);
  // Two boxes in a fixed order, type before temperature. The assertion on the size also guards the
  // indexing below.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].text, kTypeDefault);
  EXPECT_EQ(prompter.messages()[1].text, kTemperatureDefault);
  for (const ui::MessageBox& box : prompter.messages()) {
    EXPECT_EQ(box.caption, "PDB File Error");
    EXPECT_EQ(box.buttons, ui::Buttons::OK);
    EXPECT_EQ(box.icon, ui::Icon::Warning);
  }
  EXPECT_FALSE(model->nmrExperiment);
  EXPECT_EQ(model->temperature, 300.0f);
  // The block's opening line and the type line are kept as header lines.
  EXPECT_EQ(model->headerLines.size(), 3u);
}

TEST_F(ReaderTest, UnreadableLinesAreSkippedWithTheirLineNumbers) {
  readData("unreadable_lines.pdb");
  ASSERT_TRUE(ok);
  EXPECT_EQ(atoms.size(), 2u);
  EXPECT_NE(console.find("Skipping line 3: too short for the atom columns"), std::string::npos);
  EXPECT_NE(console.find("Skipping line 4: coordinates are not numbers"), std::string::npos);
  EXPECT_NE(console.find("Skipping line 5: too short for the atom columns"), std::string::npos);
  // The total rules out a further skipped line beside the three named above.
  EXPECT_EQ(occurrences(console, "Skipping line"), 3);
  // Header, the two readable atoms and the bare TER; nothing of the skipped
  // lines reaches the model.
  ASSERT_EQ(model->pdbLines.size(), 4u);
  // Columns 23 to 26 hold the residue number, so residues 10 and 13 are the ones that were kept.
  EXPECT_EQ(model->pdbLines[1].substr(22, 4), "  10");
  EXPECT_EQ(model->pdbLines[2].substr(22, 4), "  13");
  EXPECT_EQ(model->pdbLines[3], "TER");
  EXPECT_EQ(chainSizes(), (std::vector<std::size_t>{2, 0}));
  // The bare TER has no chain column, so the B can only come from the atom lines.
  EXPECT_EQ(model->chainIDs, (std::vector<std::string>{"B"}));
}

TEST_F(ReaderTest, ShortOrUnreadableLinesPassedDirectlyAddNothing) {
  // No file is read in this test; the reader is made by hand and lines go straight to its parser.
  reader = std::make_unique<FileHandle>();
  model = reader->getElasticNetwork();
  // The last two lines reach the full 54 columns and fail on x alone. In 4.0e1x a readable number
  // is followed by a letter, so the whole field has to be a number. 3e38 would still fit a float,
  // whose limit is about 3.4e38, and is refused all the same.
  for (const std::string& line :
       {std::string(""), std::string("ATOM"), std::string("ATOM      2  CA  SER B  11       4.000"),
        std::string("ATOM      2  CA  SER B  11       4.000   5.000   nan"),
        std::string("ATOM      2  CA  SER B  11      4.0e1x   5.000   6.000"),
        std::string("ATOM      2  CA  SER B  11        3e38   5.000   6.000")})
    EXPECT_FALSE(reader->add_ATOM_Information(line, true)) << line;
  // A refused line must not raise the atom count.
  EXPECT_EQ(reader->getAmountOfAtoms(), 0);
  // 54 columns are enough: everything after z falls back or defaults.
  testconsole::capture();
  EXPECT_TRUE(reader->add_ATOM_Information(
      "ATOM      2  CA  SER B  11       4.000   5.000   6.000", true));
  console = testconsole::captured();
  atoms = reader->getAtomList();
  ASSERT_EQ(atoms.size(), 1u);
  // The line ends after z and has no element columns, so the C comes from the atom name. The
  // missing B factor is only reported on the console and does not refuse the atom.
  EXPECT_EQ(atoms[0]->getEle(), "C");
  EXPECT_NE(console.find("bad cast error in B Factor derivation"), std::string::npos);
  // A readable line is refused as well when the flag is false, so a false result does not by
  // itself mean a bad line.
  EXPECT_FALSE(reader->add_ATOM_Information("ATOM      3  CA  SER B  12       4.000   5.000   6.000",
                                            false));
}

TEST_F(ReaderTest, ElementsFallBackOnTheAtomNameAndTablesDefaultTheRest) {
  readData("element_columns.pdb");
  ASSERT_TRUE(ok);
  ASSERT_EQ(atoms.size(), 7u);
  // One entry for each atom in the order it was read; the loop below pairs them by index.
  struct Expected {
    std::string element;
    float radius;
    Vector3d colour;
  };
  // A radius from the table has the probe's radius added, as in probe + 15.5 for nitrogen. The
  // default of 10 for an element without an entry stands alone, with no probe added.
  const float probe = SuperAtom::origHapticRadius;
  const Vector3d grey(0.5f, 0.5f, 0.5f);
  const Vector3d calciumGrey(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
  const Expected expected[] = {
      {"CA", 10.0f, calciumGrey},  // the calcium ion: colour entry, no radius entry
      {"CA", 10.0f, calciumGrey},  // blank element columns: columns 14-15 of the name
      {"N", static_cast<float>(probe + 15.5), Vector3d(143 / 255.0f, 143 / 255.0f, 1.0f)},
      {"O", static_cast<float>(probe + 15.2), Vector3d(240 / 255.0f, 0, 0)},  // line of 66
      {"H", static_cast<float>(probe + 12.0), Vector3d(1, 1, 1)},
      {"SE", static_cast<float>(probe + 19.0f), grey},  // radius entry, no colour entry
      {"O", static_cast<float>(probe + 15.2), Vector3d(240 / 255.0f, 0, 0)},
  };
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    EXPECT_EQ(atoms[i]->getEle(), expected[i].element) << i;
    EXPECT_FLOAT_EQ(atoms[i]->getRadius(), expected[i].radius) << i;
    EXPECT_EQ(atoms[i]->getMyColour(), expected[i].colour) << i;
  }
  EXPECT_TRUE(reader->hasHydrogens());
  // This oxygen has the same element, radius and colour as the one at index 3, so being water
  // shows only in isWater().
  EXPECT_TRUE(atoms[6]->isWater());
  // Only the C-alpha of the glycine is a node; the calcium ion named CA is not.
  ASSERT_EQ(model->backboneList.size(), 1u);
  EXPECT_EQ(model->backboneList[0].resName, "GLY");
  EXPECT_EQ(model->backboneList[0].bFactor, 10.0);
}

TEST_F(ReaderTest, FilesThatYieldNoAtomReportNothingRead) {
  // One file opens but holds no atoms, the other path does not exist; the caller must see the same
  // empty result for both.
  for (const std::string& path : {testpdb::dataFile("no_atoms.pdb"),
                                  testpdb::dataFile("no/such/file.pdb")}) {
    ui::ScriptedPrompter scripted;
    read(path);
    EXPECT_FALSE(ok) << path;
    EXPECT_EQ(reader->getAmountOfAtoms(), 0);
    EXPECT_TRUE(atoms.empty());
    EXPECT_TRUE(model->backboneList.empty());
    EXPECT_TRUE(model->chainList.empty());
    EXPECT_TRUE(scripted.messages().empty()) << "no default boxes for a file without atoms";
    // Without atoms there is no smallest or largest coordinate, so midpoint and corners must come
    // back as a default vector rather than a leftover search bound.
    EXPECT_EQ(reader->getMidPoint(), Vector3d());
    EXPECT_EQ(reader->findMinCoord(), Vector3d());
    EXPECT_EQ(reader->findMaxCoord(), Vector3d());
    EXPECT_NE(console.find("Total Amount of atoms: 0Arraysize: 0"), std::string::npos);
    TearDown();
    model = nullptr;
  }
  // The missing file is the last pass, and its message is looked for in the console text left
  // after the loop.
  EXPECT_NE(console.find("Unable to open file"), std::string::npos);
}

TEST_F(ReaderTest, EmptyFileReadsNothing) {
  // The stream in the block below creates the file and closes it again before the read.
  const std::string path = testing::TempDir() + "empty.pdb";
  { std::ofstream create(path); }
  read(path);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(model->pdbLines.empty());
}

// Calcium ions, whose name "CA" starts in column 13, put no "CA" in columns
// 14-15: the atoms are read, but there is no network node, and the user is
// told.
TEST_F(ReaderTest, StructureWithoutNetworkNodesIsReported) {
  const std::string path = ::testing::TempDir() + "no_nodes.pdb";
  {
    // Leaving this block closes the stream, so the text is on disk before read() opens the file.
    std::ofstream out(path);
    out << "HEADER    CALCIUM IONS                            21-DEC-26   1NON              \n"
        << "HETATM    1 CA    CA A   1       1.000   2.000   3.000  1.00 10.00          CA  \n"
        << "HETATM    2 CA    CA A   2       4.000   2.000   3.000  1.00 10.00          CA  \n"
        << "HETATM    3 CA    CA A   3       7.000   2.000   3.000  1.00 10.00          CA  \n";
  }
  read(path);
  // The read succeeds because there are atoms, unlike a file without any; only the network is
  // missing.
  ASSERT_TRUE(ok);
  EXPECT_EQ(atoms.size(), 3u);
  EXPECT_TRUE(model->chainList.empty());
  const std::string text =
      "No C-alpha or phosphorus atom was found in the PDB file, so no elastic network can be built from it.";
  EXPECT_NE(console.find(text), std::string::npos);
  // Guards back(), which is undefined on an empty list. Only the last box is compared, since this
  // file states no experiment type or temperature and boxes about those may come first.
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_EQ(prompter.messages().back().text, text);
  EXPECT_EQ(prompter.messages().back().caption, "PDB File Error");
}

}  // namespace
