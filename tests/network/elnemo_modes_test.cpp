// ElNemo mode files made here from known modes: reference minus amplitude
// times the mode, in the layout ElNemo writes ("REMARK MODE" in columns 1-11,
// the mode number over all 3N modes in columns 16-17, one ATOM line a node).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/progress.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "network_fixture.h"
#include "stored_network.h"

namespace {

constexpr int kNodes = 5;  // 9 non-rigid modes: ElNemo's modes 7 to 15
constexpr double kAmplitude = 4.0;

const std::vector<std::vector<double>> kReference = {
    {0.0, 0.0, 0.0}, {3.8, 0.0, 0.0}, {5.1, 3.4, 0.2}, {8.0, 4.9, -1.3}, {10.5, 2.2, -2.6}};

// A unit vector over the 3N components, different for every seed.
std::vector<double> knownMode(int seed) {
  std::vector<double> v(3 * kNodes);
  double sum = 0.0;
  for (int j = 0; j < 3 * kNodes; ++j) {
    v[j] = std::sin(1.7 * seed + 0.9 * j);
    sum += v[j] * v[j];
  }
  for (double& x : v) x /= std::sqrt(sum);
  return v;
}

std::string modeLine(const std::string& number) {
  char text[64];
  std::snprintf(text, sizeof text, "REMARK MODE    %2s  frequency 0.5", number.c_str());
  return text;
}

std::vector<std::string> coordinateLines(const std::vector<double>& mode, double amplitude) {
  std::vector<std::string> lines;
  for (int i = 0; i < kNodes; ++i) {
    const auto& r = kReference[i];
    lines.push_back(testnet::atomLine("ATOM", " CA ", "GLY", 'A', i + 1, r[0] - amplitude * mode[3 * i],
                                      r[1] - amplitude * mode[3 * i + 1], r[2] - amplitude * mode[3 * i + 2], 10.0));
  }
  return lines;
}

std::vector<std::string> modeFile(int number, const std::vector<double>& mode) {
  std::vector<std::string> lines = {"HEADER    ELNEMO MODE", modeLine(std::to_string(number))};
  for (const std::string& line : coordinateLines(mode, kAmplitude)) lines.push_back(line);
  lines.push_back("END");
  return lines;
}

class ElNemoModes : public ::testing::Test {
 protected:
  void SetUp() override {
    model = testnet::makeNetwork(testnet::nodesAt(kReference), 11.0f);
    std::vector<Vector3d> reference;
    for (const auto& r : kReference)
      reference.emplace_back(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]));
    model->insertPureCoordList(reference);
    model->setReadingStandardData(true);
    ASSERT_TRUE(model->setupBlankArrays());
  }

  std::string write(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = (folder.path() / name).string();
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << '\n';
    return path;
  }

  // Row k of modeVectors.
  std::vector<double> row(int k) const {
    const double* p = model->modeVectors.get() + k * model->threeN;
    return {p, p + model->threeN};
  }

  testnet::TemporaryFolder folder;
  ui::ScriptedPrompter prompter;
  std::unique_ptr<ElasticNetworkModel> model;
};

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t j = 0; j < actual.size(); ++j) EXPECT_NEAR(actual[j], expected[j], tolerance) << "component " << j;
}

TEST_F(ElNemoModes, ModesSevenEightAndTenFillTheirRowsAndLeaveTheGap) {
  testconsole::capture();
  for (int number : {7, 8, 10})
    model->calculateEigenFromElnemo(write("mode" + std::to_string(number) + ".pdb", modeFile(number, knownMode(number))));
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("Mode: 1\ngreater: -1 1\n"), std::string::npos) << console;
  EXPECT_NE(console.find("Mode: 4\ngreater: 2 4\n"), std::string::npos) << console;

  EXPECT_EQ(model->getElNemoModes(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(model->totalMaxModes, 4);
  EXPECT_TRUE(model->standardData);
  ASSERT_TRUE(model->setupSelectedELNemoModes());
  EXPECT_TRUE(model->networkLoaded);
  EXPECT_TRUE(model->setupDone);
  // The selection a load starts from: all M modes, the gap moving nothing.
  EXPECT_EQ(model->getModeSelectState(), SimModeMaximum);
  EXPECT_EQ(model->getAmountSelected(), 4);
  // The coordinates carry three decimals, so the vectors come back to within
  // their rounding over the amplitude.
  const double tolerance = 0.0005 / kAmplitude * 2;
  expectNear(row(0), knownMode(7), tolerance);
  expectNear(row(1), knownMode(8), tolerance);
  EXPECT_EQ(row(2), std::vector<double>(model->threeN, 0.0));
  expectNear(row(3), knownMode(10), tolerance);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ElNemoModes, ALaterFileOfTheSameModeReplacesTheEarlierOne) {
  model->calculateEigenFromElnemo(write("a.pdb", modeFile(7, knownMode(1))));
  model->calculateEigenFromElnemo(write("b.pdb", modeFile(7, knownMode(2))));
  ASSERT_TRUE(model->setupSelectedELNemoModes());
  EXPECT_EQ(model->totalMaxModes, 1);
  expectNear(row(0), knownMode(2), 0.0005);
}

// A file that moves one node only gives a unit vector along that node.
TEST_F(ElNemoModes, OneMovedNodeGivesAUnitVectorAtThatNode) {
  std::vector<double> mode(3 * kNodes, 0.0);
  mode[3 * 2] = 0.6, mode[3 * 2 + 2] = -0.8;
  model->calculateEigenFromElnemo(write("one.pdb", modeFile(9, mode)));
  ASSERT_TRUE(model->setupSelectedELNemoModes());
  const std::vector<double> moved = row(2);
  double length = 0.0;
  for (int j = 0; j < 3 * kNodes; ++j) {
    length += moved[j] * moved[j];
    if (j / 3 != 2 || j == 7) {
      EXPECT_EQ(moved[j], 0.0) << "component " << j;
    }
  }
  EXPECT_NEAR(moved[6], 0.6, 1e-4);
  EXPECT_NEAR(moved[8], -0.8, 1e-4);
  EXPECT_NEAR(length, 1.0, 1e-6);
}

// The block starts at the first ATOM line after the mode line; HETATM lines
// and lines before the mode line are never coordinates. A field that does not
// read keeps, with those after it, the previous line's values.
TEST_F(ElNemoModes, TheBlockStartsAtTheFirstAtomLineAndBadFieldsKeepThePreviousValues) {
  const std::vector<double> mode = knownMode(3);
  std::vector<std::string> lines = {coordinateLines(mode, 50.0)[0], modeLine("11"),
                                    testnet::atomLine("HETATM", "ZN  ", " ZN", 'A', 9, 40.0, 40.0, 40.0, 10.0)};
  std::vector<std::string> block = coordinateLines(mode, kAmplitude);
  std::string damaged = block[3];
  damaged.replace(38, 8, "  y-bad ");  // y of node 3; z keeps node 2's too
  block[3] = damaged;
  block[1].resize(50);  // z of node 1 cut short: it keeps node 0's
  lines.insert(lines.end(), block.begin(), block.end());
  testconsole::capture();
  model->calculateEigenFromElnemo(write("hetatm.pdb", lines));
  EXPECT_NE(testconsole::captured().find("bad cast error \n"), std::string::npos);
  ASSERT_TRUE(model->setupSelectedELNemoModes());

  std::vector<double> expected(3 * kNodes);
  for (int j = 0; j < 3 * kNodes; ++j) expected[j] = kAmplitude * mode[j];
  for (int a = 1; a < 3; ++a)  // node 3 keeps node 2's file y and z
    expected[9 + a] = kReference[3][a] - (kReference[2][a] - kAmplitude * mode[6 + a]);
  expected[5] = kReference[1][2] - (kReference[0][2] - kAmplitude * mode[2]);
  double length = 0.0;
  for (double x : expected) length += x * x;
  for (double& x : expected) x /= std::sqrt(length);
  expectNear(row(4), expected, 0.0005);
}

// Each damaged file records nothing and leaves M alone; with no mode at all
// the load stops with a message box instead of making arrays of -1 rows.
TEST_F(ElNemoModes, ADamagedFileRecordsNothing) {
  const std::vector<double> mode = knownMode(4);
  std::vector<std::string> cut = modeFile(8, mode);
  cut.resize(cut.size() - 2);  // the last node line and END gone
  std::vector<std::string> same = modeFile(8, std::vector<double>(3 * kNodes, 0.0));
  std::vector<std::string> noAtoms = {modeLine("8"), "END"};
  std::vector<std::string> badNumber = modeFile(8, mode);
  badNumber[1] = modeLine("x8");
  const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* says;
  } cases[] = {
      {"rigid-body mode", modeFile(6, mode), "is not one of the network's non-rigid modes 7 to 15"},
      {"beyond the network's modes", modeFile(16, mode), "is not one of the network's non-rigid modes 7 to 15"},
      {"mode number unreadable", badNumber, "bad cast error in calculateEigen from XRK \n"},
      {"no ATOM line", noAtoms, "no coordinates after the mode line"},
      {"block cut by the end of the file", cut, "end after 4 of 5 nodes"},
      {"coordinates equal the reference", same, "equal the reference at every node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testconsole::capture();
    model->calculateEigenFromElnemo(write("damaged.pdb", c.lines));
    EXPECT_NE(testconsole::captured().find(c.says), std::string::npos);
    EXPECT_TRUE(model->getElNemoModes().empty());
    EXPECT_EQ(model->totalMaxModes, -1);
  }
  model->calculateEigenFromElnemo((folder.path() / "missing.pdb").string());
  // Files count no modes into the selection: the set-up makes it.
  EXPECT_EQ(model->amountSelected, -1);

  EXPECT_FALSE(model->setupSelectedELNemoModes());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");
  EXPECT_FALSE(model->networkLoaded);
  EXPECT_EQ(model->modeVectors, nullptr);
}

// Eigenvalues entered for ElNemo modes are tenfold (standard data); a value
// that would give an infinite or negative compliance is not entered, and
// values beyond the non-rigid modes are left out.
TEST_F(ElNemoModes, EnteredEigenvalues) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int mode;
    double stored, inverse;
    const char* says;
  } cases[] = {
      {25.0, 0, 2.5, 0.4, ""},
      {0.0, 1, 0.0, 0.0, "is not a positive number"},
      {-3.0, 2, 0.0, 0.0, "is not a positive number"},
      {std::nan(""), 3, 0.0, 0.0, "is not a positive number"},
      {inf, 4, 0.0, 0.0, "is not a positive number"},
      {1e-320, 5, 0.0, 0.0, "is not a positive number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    model->inverseEigenvalues[c.mode] = 7.0;
    testconsole::capture();
    model->insertEigenValue(c.value, c.mode);
    EXPECT_NE(testconsole::captured().find(c.says), std::string::npos);
    EXPECT_EQ(model->eigenvalues[c.mode + 7], c.stored);
    EXPECT_DOUBLE_EQ(model->inverseEigenvalues[c.mode], c.inverse);
  }
  for (int outside : {-1, 9, 40}) {
    testconsole::capture();
    model->insertEigenValue(5.0, outside);
    EXPECT_NE(testconsole::captured().find("ignored: the network has 9 non-rigid modes"), std::string::npos);
  }
}

// A mode whose eigenvalue was not entered, or was refused, takes no part:
// compliance 0, and every displacement stays a number.
TEST_F(ElNemoModes, ModesWithoutAnEnteredEigenvalueGetNoCompliance) {
  for (int number : {7, 8, 9}) model->calculateEigenFromElnemo(write("m.pdb", modeFile(number, knownMode(number))));
  ASSERT_TRUE(model->setupSelectedELNemoModes());
  model->insertEigenValue(20.0, 0);
  model->insertEigenValue(0.0, 1);
  model->calculateForceScaler(1.0f, true);
  model->finalize_inv_HDK(6 + 3);
  EXPECT_GT(model->modeCompliance[0], 0.0);
  EXPECT_EQ(model->modeCompliance[1], 0.0);
  EXPECT_EQ(model->modeCompliance[2], 0.0);
  std::vector<double> out(model->threeN);
  const double G[3] = {1.0, -2.0, 0.5};
  model->modalResponse(G, 2, 3, nullptr, out.data());
  for (double d : out) EXPECT_TRUE(std::isfinite(d));
}

// The vectors of the sorted text file go to modeVectors row after row; what
// does not fit the rows the budget kept is left out.
TEST_F(ElNemoModes, SortedTextVectorsStayInsideTheirRows) {
  model->totalMaxModes = 2;
  const std::size_t n = static_cast<std::size_t>(model->threeN);
  model->modeVectors = std::make_unique<double[]>(2 * n);
  model->insertEigenVector(1, 0, 3.5);
  EXPECT_EQ(model->modeVectors[n], 3.5);
  std::vector<double> longRow(n + 4, 1.0), secondRow(n, 2.0);
  testconsole::capture();
  model->insertEigenVectors({longRow, secondRow, longRow});
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("3 eigenvectors given for 2 modes"), std::string::npos) << console;
  EXPECT_NE(console.find("eigenvector 1 holds 19 values; the 4 beyond 15 are ignored"), std::string::npos);
  EXPECT_EQ(row(0), std::vector<double>(n, 1.0));
  EXPECT_EQ(row(1), std::vector<double>(n, 2.0));
  model->insertEigenVector(2, 0, 9.0);
  model->insertEigenVector(0, static_cast<int>(n), 9.0);
  EXPECT_EQ(row(0), std::vector<double>(n, 1.0));
  EXPECT_EQ(row(1), std::vector<double>(n, 2.0));
}

}  // namespace

namespace {

// A molecule read from its PDB file, its nodes made ready as the view does.
struct LoadedMolecule {
  explicit LoadedMolecule(const std::string& name) {
    EXPECT_TRUE(reader.openFile(testnet::dataFile(name)));
    reader.enterResDataToXRK();
    model.reset(reader.getElasticNetwork());
    model->setRc(11.0f);
    model->calcDistances();
    EXPECT_TRUE(model->generateRenderingBB());
    model->buildLightAtomList();
    EXPECT_TRUE(model->buildConnectedList());
    model->calcMinMax();
  }
  ~LoadedMolecule() {
    for (Atom* atom : reader.getAtomList()) delete atom;
  }
  FileHandle reader;
  std::unique_ptr<ElasticNetworkModel> model;
};

// 1UBI's own first three modes written as ElNemo files and read back, with
// their eigenvalues entered as ElNemo gives them (ten times the model's): the
// response to a force is that of the same modes computed here.
TEST(ElNemoPath, OwnModesOf1UBIReadBackGiveTheirResponse) {
  constexpr int kModes = 3;
  constexpr double kFileAmplitude = 20.0;
  LoadedMolecule own("1UBI.pdb");
  ASSERT_TRUE(own.model->constructHessianMatrix(ui::progress()));
  ASSERT_TRUE(own.model->calculateEigen(ui::progress()));
  const int n = own.model->threeN;
  const int N = own.model->amountOfAtoms;

  LoadedMolecule imported("1UBI.pdb");
  ElasticNetworkModel& model = *imported.model;
  model.setReadingStandardData(true);
  ASSERT_TRUE(model.setupBlankArrays());
  testnet::TemporaryFolder folder;
  testconsole::capture();
  for (int k = 0; k < kModes; ++k) {
    const double* v = own.model->transposedEigenvectors.get() + k * n;
    const std::string path = (folder.path() / ("mode" + std::to_string(k + 7) + ".pdb")).string();
    std::ofstream out(path);
    out << modeLine(std::to_string(k + 7)) << '\n';
    for (int i = 0; i < N; ++i) {
      const Vector3d& r = model.pureCoordList[i];
      out << testnet::atomLine("ATOM", " CA ", model.nodes[i]->resName, 'A', i + 1, r.x - kFileAmplitude * v[3 * i],
                               r.y - kFileAmplitude * v[3 * i + 1], r.z - kFileAmplitude * v[3 * i + 2], 10.0)
          << '\n';
    }
    out.close();
    model.calculateEigenFromElnemo(path);
  }
  for (int k = 0; k < kModes; ++k) model.insertEigenValue(10.0 * own.model->eigenvalues[k + 7], k);
  ASSERT_TRUE(model.setupSelectedELNemoModes());
  model.calculateForceScaler(1.0f, true);
  model.finalize_inv_HDK(6 + kModes);
  testconsole::captured();
  ASSERT_EQ(model.totalMaxModes, kModes);
  ASSERT_GT(model.springConstant, 0.0);
  ASSERT_GT(model.hapticScale, 0.0);

  const double G[3] = {0.5, -1.0, 0.25};
  // The flexible C-terminal tail, where these modes are large: a node they
  // hardly move would amplify the rounding of the files.
  const int node = N - 2;
  std::vector<double> response(n);
  model.modalResponse(G, node, kModes, nullptr, response.data());
  std::vector<double> expected(n, 0.0);
  double largest = 0.0;
  for (int k = 0; k < kModes; ++k) {
    const double* v = own.model->transposedEigenvectors.get() + k * n;
    const double c = (v[3 * node] * G[0] + v[3 * node + 1] * G[1] + v[3 * node + 2] * G[2]) /
                     (model.springConstant * own.model->eigenvalues[k + 7]);
    for (int j = 0; j < n; ++j) expected[j] += v[j] * c;
  }
  for (double e : expected) largest = std::max(largest, std::fabs(e));
  ASSERT_GT(largest, 0.0);
  // The files carry three decimals over an amplitude of 20 A.
  for (int j = 0; j < n; ++j) EXPECT_NEAR(response[j], expected[j], 1e-3 * largest) << "coordinate " << j;
}

}  // namespace
