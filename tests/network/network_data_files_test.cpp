/*
 * Checks how an analysed network is saved as a pair of files and read back in two phases. One
 * phase takes the lines and cutoff from the .hdv and builds the chains, a later one reads the
 * modes and the response matrix. The fixture gives each test its own folder, a prompter that
 * records messages, and a fixed clock and memory size. Tests write a pair from a ready-made
 * analysed model, then load it, damage it or block its place on disk. Results are compared bit for
 * bit, and refusals are checked by the message shown and by what stayed unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "molecule/scene_units.h"
#include "network/model/elastic_network_model.h"
#include "network/response/response_product.h"
#include "platform/system/clock.h"
#include "platform/system/memory.h"
#include "platform/ui/scripted_prompter.h"
#include "stored_network.h"

namespace {

namespace fs = std::filesystem;
using testnet::fileBytes;
using testnet::writeFileBytes;

// Copies the array, so the values outlive a later release of the model's buffer and two arrays
// compare element by element.
std::vector<double> values(const double* p, std::size_t n) { return std::vector<double>(p, p + n); }

// The cutoff Rc as the .hdv stores it, after the line count.
float storedCutoff(const std::string& hdvBytes) {
  // The bytes must hold at least 8 characters. The memcpy avoids reading a float through a pointer
  // into string data that need not be aligned for it.
  float cutoff = 0.0f;
  std::memcpy(&cutoff, hdvBytes.data() + 4, 4);
  return cutoff;
}

// Overwrites in place and never grows the string, so offset plus the size of T must lie within it.
// Callers name std::int32_t where a plain literal could otherwise choose the width of the field.
template <typename T>
void putAt(std::string& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Every modal step takes 1 ms and memory is plentiful, so the budget keeps
// every mode.
class FastMachine {
 public:
  // The clock is installed by address, so it has to be taken back before clock_ dies. The
  // destructor body runs before the members are destroyed, which gives that order.
  FastMachine() {
    sys::setClock(&clock_);
    // The cast comes before the shift because 16 << 30 does not fit an int; the result is 16 GiB.
    sys::setMemoryQuery([] { return std::uint64_t{16} << 30; });
  }
  ~FastMachine() {
    sys::setClock(nullptr);
    sys::setMemoryQuery({});
  }

 private:
  // Each reading moves the count on by one at 1000 counts per second, so two readings in a row are
  // 1 ms apart however fast the test machine is.
  struct MillisecondClock : sys::Clock {
    std::int64_t ticks = 0;
    std::int64_t counter() override { return ticks++; }
    std::int64_t frequency() override { return 1000; }
  } clock_;
};

// A new fixture is built for each test, so folder, messages and clock never carry over. Members
// are destroyed in reverse order, so the clock and memory query are put back first.
class NetworkDataFilesTest : public ::testing::Test {
 protected:
  // Writes the analysed model's pair into the folder and returns the model.
  std::unique_ptr<ElasticNetworkModel> writtenModel() {
    // The folder must be set before the write, which takes its two paths from the model. A failed
    // write is noted with EXPECT because ASSERT cannot be used in a function that returns a value.
    auto model = testnet::makeAnalysedModel();
    model->setFileNames(folder.path().string());
    EXPECT_TRUE(model->writeEigenDataToNewFile());
    return model;
  }

  // A model that reads the pair back as a saved-files load does.
  std::unique_ptr<ElasticNetworkModel> loadedModel(const fs::path& hdv, const fs::path& ppy) {
    // Returns null when the .hdv is refused, so callers check before use. The result of inputYFile
    // is not looked at, which lets a test load a pair whose .ppy does not fit. The modes are not
    // in memory yet; findMaxPossibleModes_RAM_VS_TIME brings them in.
    auto model = std::make_unique<ElasticNetworkModel>();
    if (!model->inputMainFile(hdv.string())) return nullptr;
    model->inputYFile(ppy.string());
    model->calcDistances();
    model->generateRenderingBB();
    return model;
  }

  fs::path hdv() const { return folder.path() / "9XYZ.hdv"; }
  fs::path ppy() const { return folder.path() / "9XYZ.ppy"; }

  testnet::TemporaryFolder folder;
  ui::ScriptedPrompter prompter;
  ui::RecordingProgress bar;
  FastMachine machine;
};

TEST_F(NetworkDataFilesTest, HdvLayoutIsTheTabledLittleEndianFields) {
  auto model = writtenModel();
  const std::string bytes = fileBytes(hdv());
  const std::vector<std::string> lines = testnet::storedLines();
  std::int32_t count = 0;
  std::memcpy(&count, bytes.data(), 4);
  EXPECT_EQ(count, static_cast<std::int32_t>(lines.size()));
  EXPECT_EQ(storedCutoff(bytes), 11.3f);
  // The lines start after the 4-byte count and the 4-byte cutoff. Each is a 4-byte length and then
  // its characters, with no terminator.
  std::size_t at = 8;
  for (const std::string& line : lines) {
    std::int32_t length = 0;
    std::memcpy(&length, bytes.data() + at, 4);
    // A wrong length would put every later offset out, so the walk stops here instead of going on.
    ASSERT_EQ(length, static_cast<std::int32_t>(line.size()));
    EXPECT_EQ(bytes.substr(at + 4, line.size()), line);
    at += 4 + line.size();
  }
  const std::size_t n = 3 * testnet::kStoredNodes;
  // After the lines come 16 bytes and then n + 1 doubles for each of the n - 6 modes. Five nodes
  // give n = 15 and 9 modes, so 16 + 8 * 9 * 16 = 1168 bytes, and the .ppy holds 8 * 15 * 15 =
  // 1800.
  EXPECT_EQ(bytes.size(), at + 16 + 8 * (n - 6) * (n + 1));
  EXPECT_EQ(fileBytes(ppy()).size(), 8 * n * n);
  // The cutoff stays in angstrom, and the eigenvectors are on disk only.
  EXPECT_EQ(model->rc, 11.3f);
  EXPECT_EQ(model->transposedEigenvectors.get(), nullptr);
  // Exactly these two names also shows that no temporary file is left behind.
  EXPECT_EQ(testnet::namesIn(folder.path()), (std::set<std::string>{"9XYZ.hdv", "9XYZ.ppy"}));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(NetworkDataFilesTest, PairReadBackGivesTheSameArraysAndWritesTheSameBytes) {
  // The expected arrays come from a model that is never written, because a successful write
  // releases transposedEigenvectors. The pair on disk comes from a second model made the same way.
  const auto source = testnet::makeAnalysedModel();
  const int n = source->threeN;
  const int m = source->modeCount;
  const std::vector<double> modes = values(source->transposedEigenvectors.get(), static_cast<std::size_t>(m) * n);
  const std::vector<double> compliance = values(source->modeCompliance.get(), m);
  const std::vector<double> matrix = values(source->responseMatrix.get(), static_cast<std::size_t>(n) * n);
  writtenModel();

  auto loaded = loadedModel(hdv(), ppy());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->amountOfAtoms, testnet::kStoredNodes);
  EXPECT_EQ(loaded->findMaxPossibleModes_RAM_VS_TIME(bar), 0);
  EXPECT_EQ(loaded->loadResult, LoadResultResponseMatrix);
  ASSERT_EQ(loaded->totalMaxModes, m);
  EXPECT_TRUE(loaded->networkLoaded);
  EXPECT_TRUE(loaded->setupDone);
  EXPECT_EQ(loaded->pdbLines, testnet::storedLines());
  EXPECT_EQ(loaded->rc, 11.3f);
  EXPECT_EQ(loaded->kcalPerNewton, source->kcalPerNewton);
  EXPECT_EQ(loaded->hapticScale, source->hapticScale);
  EXPECT_EQ(values(loaded->modeCompliance.get(), m), compliance);
  EXPECT_EQ(values(loaded->modeVectors.get(), modes.size()), modes);
  EXPECT_EQ(values(loaded->responseMatrix.get(), matrix.size()), matrix);
  EXPECT_EQ(bar.steps(), 1);

  // Written again from what was read, the pair is the same to the byte.
  testnet::TemporaryFolder again;
  // Reading fills modeVectors, while the write works from transposedEigenvectors, so the rows are
  // copied across first. The new array starts uninitialised and the copy covers all of it.
  loaded->transposedEigenvectors = std::make_unique_for_overwrite<double[]>(modes.size());
  std::copy(modes.begin(), modes.end(), loaded->transposedEigenvectors.get());
  // The name is set before setFileNames, which is handed just the folder.
  loaded->pdbName = "9XYZ";
  loaded->setFileNames(again.path().string());
  ASSERT_TRUE(loaded->writeEigenDataToNewFile());
  EXPECT_EQ(fileBytes(again.path() / "9XYZ.hdv"), fileBytes(hdv()));
  EXPECT_EQ(fileBytes(again.path() / "9XYZ.ppy"), fileBytes(ppy()));
}

TEST_F(NetworkDataFilesTest, StoredLinesBecomeCentredChainsOfTheNodeLines) {
  writtenModel();
  auto loaded = loadedModel(hdv(), ppy());
  ASSERT_NE(loaded, nullptr);
  // Two chains and the empty one after the last TER; the calcium ion and
  // the other atoms make no node, but all nine atoms count for the centre.
  ASSERT_EQ(loaded->chainList.size(), 3u);
  EXPECT_EQ(loaded->chainList[0].size(), 4u);
  ASSERT_EQ(loaded->chainList[1].size(), 1u);
  EXPECT_TRUE(loaded->chainList[2].empty());
  EXPECT_TRUE(loaded->chainList[1][0].nucleicAcid);
  EXPECT_EQ(loaded->chainList[0][2].resName, "SER");
  // The residue number keeps the padding of its four columns.
  EXPECT_EQ(loaded->chainList[0][2].resSeq, "   3");
  EXPECT_EQ(loaded->chainList[0][2].bFactor, 15.25);
  EXPECT_EQ(loaded->chainIDs, (std::vector<std::string>{"A", "B"}));
  // The x of all nine atoms in angstrom. They add up to 62.6, so at ten scene units per angstrom
  // the centre is near 69.56 and the first node, at 10, moves to about -59.56.
  const float xs[] = {0.5f, 1.0f, 4.8f, 5.1f, 8.2f, 3.0f, 11.5f, 14.0f, 14.5f};
  Vector3d sum;
  // Float sums depend on the order of adding, and the comparison below is exact, so the atoms are
  // added one by one in the order listed.
  for (float x : xs) sum = sum + Vector3d(static_cast<float>(kSceneUnitsPerAngstrom * x), 0.0f, 0.0f);
  EXPECT_EQ(loaded->midPoint.x, (sum / 9.0f).x);
  // backboneList holds the centred positions, while chainList keeps them as stored.
  EXPECT_EQ(loaded->backboneList[0].position.x, 10.0f - loaded->midPoint.x);
  EXPECT_EQ(loaded->chainList[0][0].position.x, 10.0f);
}

TEST_F(NetworkDataFilesTest, OwnAnalysisKeepsItsResponseMatrixAndFreesWhatItReplaces) {
  auto model = writtenModel();
  // These two flags mark the model as analysed in this run, with its matrix already in memory, in
  // contrast to one loaded from saved files.
  model->eigenCalculated = true;
  model->ppMatrixAvailable = true;
  // Filled with nothing, since just the release of these two arrays is checked.
  model->eigenvectorMatrix = std::make_unique_for_overwrite<double[]>(15 * 9);
  model->hessianCopy = std::make_unique_for_overwrite<double[]>(16 * 16);
  // The address is kept, not the values: an equal pointer afterwards shows that the matrix was
  // neither read again nor rebuilt in another buffer.
  const double* matrix = model->responseMatrix.get();
  model->findMaxPossibleModes_RAM_VS_TIME(bar);
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(model->loadResult, LoadResultResponseMatrix);
  EXPECT_EQ(model->totalMaxModes, model->modeCount);
  EXPECT_EQ(model->responseMatrix.get(), matrix);
  EXPECT_EQ(model->eigenvectorMatrix.get(), nullptr);
  EXPECT_EQ(model->hessianCopy.get(), nullptr);
  EXPECT_TRUE(model->networkLoaded);
}

TEST_F(NetworkDataFilesTest, UnwritablePairIsReportedAndTheAnalysisGoesOnFromMemory) {
  auto model = testnet::makeAnalysedModel();
  const int n = model->threeN;
  // Copied now because the model lets go of this array once the modes are taken over, as the last
  // line of the test checks.
  const std::vector<double> modes =
      values(model->transposedEigenvectors.get(), static_cast<std::size_t>(model->modeCount) * n);
  // Neither of these folders exists, so no file can be made there.
  model->setFileNames((folder.path() / "missing" / "folder").string());
  EXPECT_FALSE(model->writeEigenDataToNewFile());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");
  // With nothing on disk this is the sole copy of the modes, so a failed write must not release
  // it.
  ASSERT_NE(model->transposedEigenvectors.get(), nullptr);
  EXPECT_EQ(model->rc, 11.3f);

  model->eigenCalculated = true;
  model->ppMatrixAvailable = true;
  model->findMaxPossibleModes_RAM_VS_TIME(bar);
  // Still the one message from the write: the second phase does not go looking for the file that
  // was never made.
  EXPECT_EQ(prompter.messages().size(), 1u);
  ASSERT_TRUE(model->networkLoaded);
  EXPECT_EQ(values(model->modeVectors.get(), modes.size()), modes);
  EXPECT_EQ(model->transposedEigenvectors.get(), nullptr);
}

TEST_F(NetworkDataFilesTest, FailedWriteLeavesTheOldPairInPlace) {
  writtenModel();
  const std::string oldHdv = fileBytes(hdv());
  auto model = testnet::makeAnalysedModel();
  // Makes the new .hdv differ from the old one, so an overwritten file would show. The EXPECT_NE
  // further down confirms that the difference is real.
  model->hapticScale = 7.0;
  model->setFileNames(folder.path().string());
  const std::string ppyName = model->ppMatrixFileName;
  // The .hdv name stays good and just the .ppy fails, so a half-done save has to be undone for the
  // old bytes and the two names to remain.
  model->ppMatrixFileName = (folder.path() / "missing" / "9XYZ.ppy").string();  // its temporary cannot be made
  EXPECT_FALSE(model->writeEigenDataToNewFile());
  EXPECT_EQ(fileBytes(hdv()), oldHdv);
  EXPECT_EQ(testnet::namesIn(folder.path()), (std::set<std::string>{"9XYZ.hdv", "9XYZ.ppy"}));

  // Saved again after the failure, the pair holds the same cutoff.
  model->ppMatrixFileName = ppyName;
  // The same model can be written on a second try because the failed one kept its arrays.
  EXPECT_TRUE(model->writeEigenDataToNewFile());
  const std::string newHdv = fileBytes(hdv());
  EXPECT_NE(newHdv, oldHdv);
  EXPECT_EQ(storedCutoff(newHdv), 11.3f);
  EXPECT_EQ(model->rc, 11.3f);
}

TEST_F(NetworkDataFilesTest, ModelWithoutCalibrationWritesNothing) {
  auto model = testnet::makeAnalysedModel();
  // Takes away one array the write needs; it must refuse with a message before anything appears
  // under the .hdv name.
  model->modeCompliance.reset();
  model->setFileNames(folder.path().string());
  EXPECT_FALSE(model->writeEigenDataToNewFile());
  EXPECT_FALSE(fs::exists(hdv()));
  EXPECT_EQ(prompter.messages().size(), 1u);
}

// A ppy that is not exactly 3N x 3N doubles counts as missing: with every
// mode read, Y is rebuilt from the modes; with fewer, responses go modal.
TEST_F(NetworkDataFilesTest, WrongSizedPpyCountsAsMissing) {
  const auto source = writtenModel();
  std::string ppyBytes = fileBytes(ppy());
  // Drops the first double, leaving 1792 of 1800 bytes.
  writeFileBytes(ppy(), ppyBytes.substr(8));

  auto all = loadedModel(hdv(), ppy());
  ASSERT_NE(all, nullptr);
  // The answer is queued before the call that asks the question.
  prompter.answerMessages({ui::Result::Yes});
  all->findMaxPossibleModes_RAM_VS_TIME(bar);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Data Required");
  EXPECT_FALSE(all->ppMatrixAvailable);
  EXPECT_EQ(all->loadResult, LoadResultResponseMatrix);
  ASSERT_NE(all->responseMatrix.get(), nullptr);
  const std::size_t n = static_cast<std::size_t>(all->threeN);
  std::vector<double> rebuilt(n * n);
  // Runs the same routine on the modes as loaded, so the matrices can be compared exactly, without
  // a tolerance.
  network::buildResponseMatrix(all->modeVectors.get(), all->modeCompliance.get(), all->modeCount, n, rebuilt.data());
  EXPECT_EQ(values(all->responseMatrix.get(), n * n), rebuilt);

  // One byte too many counts as wrong just as a short file does.
  writeFileBytes(ppy(), ppyBytes + "x");
  auto few = loadedModel(hdv(), ppy());
  ASSERT_NE(few, nullptr);
  // Set to the matrix form by hand, so the change to the modal form below must come from the read.
  // Four of the nine modes are asked for, too few to rebuild the full matrix.
  few->loadResult = LoadResultResponseMatrix;
  ASSERT_TRUE(few->readEigenDataFromOldFile(bar, 4));
  EXPECT_EQ(few->loadResult, LoadResultModal);
  EXPECT_EQ(few->responseMatrix.get(), nullptr);
  EXPECT_EQ(prompter.messages().size(), 1u);
}

// Everything the first reading phase may change, to show it unchanged.
struct Snapshot {
  // Chains and nodes are kept by count alone; the other members are copied whole.
  explicit Snapshot(const ElasticNetworkModel& m)
      : lines(m.pdbLines), chains(m.chainList.size()), nodes(m.backboneList.size()), ids(m.chainIDs),
        residues(m.residueList), numbers(m.seqNumList), count(m.totalAmountOfAtoms), rc(m.rc), centre(m.midPoint),
        name(m.eigenDataFileName) {}
  // Compares member by member, floats exactly. A NaN would make a snapshot differ from itself, so
  // the model under test needs ordinary values.
  bool operator==(const Snapshot&) const = default;
  std::vector<std::string> lines;
  std::size_t chains, nodes;
  std::vector<std::string> ids, residues, numbers;
  int count;
  float rc;
  Vector3d centre;
  std::string name;
};

// Each value differs from what the stored pair would give, for example one chain and one node
// against three chains and five nodes, so a read that was partly applied shows in the snapshot.
std::unique_ptr<ElasticNetworkModel> modelWithStructure() {
  auto model = std::make_unique<ElasticNetworkModel>();
  model->pdbLines = {"kept"};
  model->chainList = {{XRKBackboneData()}};
  model->backboneList = {XRKBackboneData()};
  model->chainIDs = {"Q"};
  model->totalAmountOfAtoms = 1;
  model->rc = 7.5f;
  model->midPoint = Vector3d(1.0f, 2.0f, 3.0f);
  model->eigenDataFileName = "before.hdv";
  return model;
}

TEST_F(NetworkDataFilesTest, DamagedHdvIsRefusedAndChangesNothing) {
  writtenModel();
  const std::string good = fileBytes(hdv());
  const std::size_t firstLineLength = testnet::storedLines()[0].size();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  // Each case changes its own copy of the good bytes, so the damages never add up.
  auto with = [&](const char* what, auto change) {
    std::string bytes = good;
    change(bytes);
    cases.push_back({what, bytes});
  };
  with("empty", [](std::string& b) { b.clear(); });
  with("cut in the first fields", [](std::string& b) { b.resize(6); });
  // Ends six characters into the second line, after its 4-byte length.
  with("cut in the lines", [&](std::string& b) { b.resize(8 + 4 + firstLineLength + 10); });
  with("cut in the modes", [](std::string& b) { b.pop_back(); });
  with("one byte too many", [](std::string& b) { b.push_back('\0'); });
  with("line count past the file", [](std::string& b) { putAt<std::int32_t>(b, 0, 1 << 30); });
  with("negative line count", [](std::string& b) { putAt<std::int32_t>(b, 0, -1); });
  with("line longer than any PDB line", [](std::string& b) { putAt<std::int32_t>(b, 8, 5000); });
  // Adding anything to this length overflows a 32-bit signed integer, so the case also covers the
  // bounds arithmetic.
  with("line past the file", [](std::string& b) { putAt<std::int32_t>(b, 8, std::numeric_limits<std::int32_t>::max()); });
  with("negative line length", [](std::string& b) { putAt<std::int32_t>(b, 8, -4); });
  with("NaN cutoff", [&](std::string& b) { putAt(b, 4, nan); });
  with("infinite cutoff", [](std::string& b) { putAt(b, 4, std::numeric_limits<float>::infinity()); });
  with("zero cutoff", [](std::string& b) { putAt(b, 4, 0.0f); });
  with("negative cutoff", [](std::string& b) { putAt(b, 4, -11.0f); });
  // 3.5e37 is a finite float, but ten times that is above the largest one, about 3.4e38.
  with("cutoff infinite in scene units", [](std::string& b) { putAt(b, 4, 3.5e37f); });
  with("empty stored line after the first", [&](std::string& b) {
    // This offset is the length field of the second line.
    putAt<std::int32_t>(b, 8 + 4 + firstLineLength, 0);
  });
  // Lines of another network: one C-alpha fewer than the modes belong to.
  with("modes of another network", [&](std::string& b) {
    // Removes one whole line with its length field and lowers the count to match, so the lines
    // still read cleanly. Four nodes would need 16 + 8 * 6 * 13 = 640 bytes after them, but the
    // 1168 of five nodes remain.
    const std::size_t second = 8 + 4 + firstLineLength;
    const std::size_t lineBytes = 4 + testnet::storedLines()[1].size();
    const std::size_t third = second + lineBytes;
    b.erase(third, 4 + testnet::storedLines()[2].size());
    putAt<std::int32_t>(b, 0, static_cast<std::int32_t>(testnet::storedLines().size() - 1));
  });
  {
    // Two nodes: no non-rigid mode, whatever follows.
    std::ostringstream two;
    const std::string lines[] = {testnet::storedLines()[0], testnet::storedLines()[2], testnet::storedLines()[3]};
    const std::int32_t count = 3;
    const float cutoff = 11.0f;
    two.write(reinterpret_cast<const char*>(&count), 4).write(reinterpret_cast<const char*>(&cutoff), 4);
    for (const std::string& line : lines) {
      const std::int32_t length = static_cast<std::int32_t>(line.size());
      two.write(reinterpret_cast<const char*>(&length), 4) << line;
    }
    // With two nodes 3N - 6 is 0, so 16 bytes are exactly what the layout asks for after the
    // lines. The size fits, and the node count is left as the reason to refuse.
    two << std::string(16, '\0');
    cases.push_back({"fewer than three nodes", two.str()});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path damaged = folder.path() / "damaged.hdv";
    writeFileBytes(damaged, c.bytes);
    // A new model for each case, so one refusal cannot hide what another changed.
    auto model = modelWithStructure();
    const Snapshot before(*model);
    // The prompter is shared by all cases, so new messages are counted from here.
    const std::size_t shown = prompter.messages().size();
    EXPECT_FALSE(model->inputMainFile(damaged.string()));
    EXPECT_TRUE(Snapshot(*model) == before);
    EXPECT_FALSE(model->hdvStream.is_open());
    ASSERT_EQ(prompter.messages().size(), shown + 1);
    EXPECT_EQ(prompter.messages().back().caption, "Elastic Network Setup Error");
    // rfind with position 0 tests just the start of the text, so this asks whether the message
    // begins with these words.
    EXPECT_EQ(prompter.messages().back().text.rfind("File Input Error, the HDV file ", 0), 0u);
  }

  auto model = modelWithStructure();
  const Snapshot before(*model);
  EXPECT_FALSE(model->inputMainFile((folder.path() / "absent.hdv").string()));
  EXPECT_TRUE(Snapshot(*model) == before);
}

// The pair an own analysis has just written is cut before it is read
// back: the second phase refuses it and makes no mode arrays.
TEST_F(NetworkDataFilesTest, HdvCutBeforeItIsReadBackIsRefused) {
  auto model = writtenModel();
  model->eigenCalculated = true;
  model->ppMatrixAvailable = true;
  const double* compliance = model->modeCompliance.get();
  // A mode row is 15 doubles or 120 bytes and the rows end the file, so the cut falls inside the
  // last one.
  fs::resize_file(hdv(), fileBytes(hdv()).size() - 100);
  model->findMaxPossibleModes_RAM_VS_TIME(bar);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");
  EXPECT_FALSE(model->networkLoaded);
  EXPECT_FALSE(model->setupDone);
  EXPECT_EQ(model->modeVectors.get(), nullptr);
  EXPECT_EQ(model->modeCoefficients.get(), nullptr);
  // The refused read leaves the compliances of the analysis where they were instead of replacing
  // them.
  EXPECT_EQ(model->modeCompliance.get(), compliance);
}

// A pair past its first phase is still read whole after a damaged .hdv
// has been offered and refused.
TEST_F(NetworkDataFilesTest, RefusedHdvLeavesTheOpenPairReadable) {
  const auto source = writtenModel();
  std::string damaged = fileBytes(hdv());
  damaged.pop_back();
  writeFileBytes(folder.path() / "damaged.hdv", damaged);
  auto loaded = loadedModel(hdv(), ppy());
  ASSERT_NE(loaded, nullptr);
  // The model still has the good .hdv open between its two phases; the refusal must touch neither
  // that stream nor the stored name.
  EXPECT_FALSE(loaded->inputMainFile((folder.path() / "damaged.hdv").string()));
  EXPECT_EQ(loaded->eigenDataFileName, hdv().string());
  ASSERT_EQ(prompter.messages().size(), 1u);
  loaded->findMaxPossibleModes_RAM_VS_TIME(bar);
  EXPECT_EQ(prompter.messages().size(), 1u);
  ASSERT_TRUE(loaded->networkLoaded);
  EXPECT_EQ(values(loaded->modeCompliance.get(), loaded->modeCount),
            values(source->modeCompliance.get(), source->modeCount));
}

// A folder standing at either name makes the write fail; the older pair
// stays whole at its names.
TEST_F(NetworkDataFilesTest, PairThatCannotBePutInPlaceKeepsTheOlderPair) {
  for (const char* blocked : {"9XYZ.ppy", "9XYZ.hdv"}) {
    SCOPED_TRACE(blocked);
    // Each round needs a whole pair again, since the one before ended with a name removed.
    writtenModel();
    const std::string oldHdv = fileBytes(hdv());
    const std::string oldPpy = fileBytes(ppy());
    fs::remove(folder.path() / blocked);
    // A file cannot be renamed over a directory, so putting this half in place fails.
    fs::create_directory(folder.path() / blocked);
    auto model = testnet::makeAnalysedModel();
    model->hapticScale = 7.0;
    model->setFileNames(folder.path().string());
    EXPECT_FALSE(model->writeEigenDataToNewFile());
    EXPECT_TRUE(fs::is_directory(folder.path() / blocked));
    const fs::path other = std::string(blocked) == "9XYZ.ppy" ? hdv() : ppy();
    // Trying both names covers either order of placing the files: a half that had already gone in
    // must give way to the older bytes.
    EXPECT_EQ(fileBytes(other), other == hdv() ? oldHdv : oldPpy);
    EXPECT_EQ(testnet::namesIn(folder.path()), (std::set<std::string>{"9XYZ.hdv", "9XYZ.ppy"}));
    // Clears the directory so that the next round can write at this name.
    fs::remove(folder.path() / blocked);
  }
}

// A sparse file of zeros claims two thousand million lines; it is refused
// at its first empty line without room being made for the claim.
TEST_F(NetworkDataFilesTest, LineCountFarBeyondTheLinesHeldIsRefusedCheaply) {
  const fs::path sparse = folder.path() / "sparse.hdv";
  std::string head(8, '\0');
  putAt<std::int32_t>(head, 0, std::numeric_limits<std::int32_t>::max());
  // A valid cutoff, so that the refusal cannot come from this field.
  putAt(head, 4, 11.0f);
  writeFileBytes(sparse, head);
  // The added part reads as zeros. 2147483647 lines need at least 4 bytes each, just under 8 GiB,
  // so a file of 9 GiB is large enough for the claim and its size alone does not disprove it.
  fs::resize_file(sparse, std::uint64_t{9} << 30);
  auto model = modelWithStructure();
  const Snapshot before(*model);
  EXPECT_FALSE(model->inputMainFile(sparse.string()));
  EXPECT_TRUE(Snapshot(*model) == before);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");
}

// Lines as other builds store them: every alternate location of an atom,
// or a coordinate that does not read (which counts as 0). The node count
// is the one the stored modes fit.
TEST_F(NetworkDataFilesTest, NodeCountIsTheOneTheStoredModesFit) {
  std::vector<std::string> alternates = testnet::storedLines();
  // The residue's C-alpha is now stored at two locations, A at 4.8 and B at 4.9. Counting both
  // gives six nodes, counting the first gives five.
  alternates[3] = testnet::atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.8, 0.3, -0.2, 13.0, 'A');
  alternates.insert(alternates.begin() + 4, testnet::atomLine("ATOM", " CA ", "GLY", 'A', 2, 4.9, 0.4, -0.1, 13.0, 'B'));
  std::vector<std::string> badCoordinate = testnet::storedLines();
  // Characters 30 to 37 hold x in a PDB atom line; eight are replaced by eight, so the later
  // columns stay in place.
  badCoordinate[5].replace(30, 8, "   x.y  ");
  // A first line the PDB reader stored but could not read as an atom.
  std::vector<std::string> unreadableFirst = testnet::storedLines();
  unreadableFirst[0] = testnet::atomLine("HETATM", " CA ", "HDR", 'A', 0, 0, 0, 0, 0).replace(30, 8, "HEADER  ");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int nodes;
    float firstNodeX;  // scene units, uncentred, of chain A's third node
  };
  // The first two cases hold the same lines and differ in the modes written after them: 1840 bytes
  // for six nodes, 1168 for five. Chain A's third node is then location B at 4.9, or the next
  // residue at 8.2.
  const Case cases[] = {
      {"every alternate location", alternates, testnet::kStoredNodes + 1, 49.0f},
      {"first alternate locations", alternates, testnet::kStoredNodes, 82.0f},
      {"unreadable coordinate", badCoordinate, testnet::kStoredNodes, 0.0f},
      {"first line unreadable as an atom", unreadableFirst, testnet::kStoredNodes, 82.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testnet::TemporaryFolder where;
    auto model = testnet::makeAnalysedModel(c.lines, c.nodes);
    model->setFileNames(where.path().string());
    ASSERT_TRUE(model->writeEigenDataToNewFile());
    auto loaded = loadedModel(where.path() / "9XYZ.hdv", where.path() / "9XYZ.ppy");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->amountOfAtoms, c.nodes);
    // Guards the index 2 used on the next line.
    ASSERT_GE(loaded->chainList[0].size(), 3u);
    // chainList is not centred, so the expected x is just the stored coordinate times ten.
    EXPECT_EQ(loaded->chainList[0][2].position.x, c.firstNodeX);
    loaded->findMaxPossibleModes_RAM_VS_TIME(bar);
    EXPECT_TRUE(loaded->networkLoaded);
  }
  EXPECT_TRUE(prompter.messages().empty());
}

// After the first phase one call makes the nodes, springs and bounds.
TEST_F(NetworkDataFilesTest, RenderingDataSetUpMakesNodesSpringsAndBounds) {
  writtenModel();
  auto model = std::make_unique<ElasticNetworkModel>();
  ASSERT_TRUE(model->inputMainFile(hdv().string()));
  // Stands in for the separate calcDistances and generateRenderingBB calls of loadedModel.
  ASSERT_TRUE(model->setRenderingDataUp());
  ASSERT_EQ(model->nodes.size(), static_cast<std::size_t>(testnet::kStoredNodes));
  EXPECT_GT(model->springCount, 0);
  EXPECT_LT(model->minCorner.x, model->maxCorner.x);

  // A model that has read no file has nothing to set up, and the call says so by returning false.
  ElasticNetworkModel empty;
  EXPECT_FALSE(empty.setRenderingDataUp());
}

}  // namespace
