// The processed-files road on any .hdv: first reading phase, network
// set-up, mode budget and second phase, with the .ppy right-sized, absent
// or wrong-sized. Beyond not crashing: an accepted file gives back exactly
// the lines, cutoff, calibration, compliances, mode rows and response
// matrix it holds, for the node count its size fits; a refused file is
// told to the user and leaves the model as it was, even one that has read
// a good pair's first phase and goes on to read its second.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "platform/ui/scripted_prompter.h"
#include "stored_network.h"

namespace {

enum class Ppy { Present, Absent, WrongSized };

struct Head {
  std::int32_t count = 0;
  float cutoff = 0.0f;
  std::vector<std::string> lines;
  std::size_t end = 0;  // offset of field 4
};

// Fields 1 to 3 read here on their own, to judge the reader by.
bool parseHead(const std::string& file, Head& head) {
  if (file.size() < 8) return false;
  std::memcpy(&head.count, file.data(), 4);
  std::memcpy(&head.cutoff, file.data() + 4, 4);
  std::size_t at = 8;
  for (std::int32_t i = 0; i < head.count; ++i) {
    std::int32_t length = 0;
    if (file.size() - at < 4) return false;
    std::memcpy(&length, file.data() + at, 4);
    at += 4;
    if (length < 0 || file.size() - at < static_cast<std::size_t>(length)) return false;
    head.lines.push_back(file.substr(at, static_cast<std::size_t>(length)));
    at += static_cast<std::size_t>(length);
  }
  head.end = at;
  return true;
}

bool sameBytes(const double* a, const char* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(double)) == 0;
}

// The response matrix the harness writes for a .ppy of n nodes.
std::string responseMatrixBytes(std::size_t n, bool wrongSized) {
  std::vector<double> values(9 * n * n);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 97) / 8.0 - 6.0;
  std::string bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  if (wrongSized) bytes.resize(bytes.size() - 8);
  return bytes;
}

struct GoodPair {
  std::string hdv, ppy;
  std::vector<double> compliance;
};

// Written once by our own writer.
const GoodPair& goodPair() {
  static const GoodPair pair = [] {
    GoodPair p;
    auto model = testnet::makeAnalysedModel();
    model->setFileNames(fuzz::scratchFolder("good"));
    FUZZ_CHECK(model->writeEigenDataToNewFile());
    p.hdv = model->eigenDataFileName;
    p.ppy = model->ppMatrixFileName;
    p.compliance.assign(model->modeCompliance.get(), model->modeCompliance.get() + model->modeCount);
    return p;
  }();
  return pair;
}

// A refused file leaves a model that has read the good pair's first phase
// ready for its second.
void checkRefusalKeepsTheGoodPair(const std::string& refusedPath) {
  const GoodPair& good = goodPair();
  ui::ScriptedPrompter prompter;
  ui::RecordingProgress bar;
  ElasticNetworkModel model;
  FUZZ_CHECK(model.inputMainFile(good.hdv));
  const std::vector<std::string> lines = model.pdbLines;
  const std::size_t nodes = model.backboneList.size();
  FUZZ_CHECK(!model.inputMainFile(refusedPath));
  FUZZ_CHECK(model.pdbLines == lines && model.backboneList.size() == nodes);
  FUZZ_CHECK(model.eigenDataFileName == good.hdv);
  model.inputYFile(good.ppy);
  FUZZ_CHECK(model.setRenderingDataUp());
  model.findMaxPossibleModes_RAM_VS_TIME(bar);
  FUZZ_CHECK(model.networkLoaded);
  FUZZ_CHECK(std::equal(good.compliance.begin(), good.compliance.end(), model.modeCompliance.get()));
  FUZZ_CHECK(prompter.messages().size() == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  if (size < 1) return 0;
  const Ppy ppyKind = static_cast<Ppy>(data[0] % 3);
  const bool waitForY = (data[0] / 3) % 2 == 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string hdvPath = fuzz::scratchFile("input.hdv", file);

  ui::ScriptedPrompter prompter;
  ui::RecordingProgress bar;
  auto model = std::make_unique<ElasticNetworkModel>();
  if (!model->inputMainFile(hdvPath)) {
    FUZZ_CHECK(prompter.messages().size() == 1);
    FUZZ_CHECK(prompter.messages()[0].caption == "Elastic Network Setup Error");
    FUZZ_CHECK(model->pdbLines.empty() && model->chainList.empty() && model->backboneList.empty());
    FUZZ_CHECK(model->rc == 11.0f && model->eigenDataFileName.empty() && !model->hdvStream.is_open());
    checkRefusalKeepsTheGoodPair(hdvPath);
    return 0;
  }

  Head head;
  FUZZ_CHECK(parseHead(file, head));
  FUZZ_CHECK(model->pdbLines == head.lines);
  FUZZ_CHECK(model->totalAmountOfAtoms == head.count);
  FUZZ_CHECK(std::memcmp(&model->rc, &head.cutoff, 4) == 0);
  FUZZ_CHECK(model->rc > 0.0f && model->rc <= network::kMaxCutoff);
  const std::size_t n = model->backboneList.size();
  FUZZ_CHECK(network::hdvTailBytes(n) == file.size() - head.end);
  FUZZ_CHECK(model->setRenderingDataUp());
  FUZZ_CHECK(model->amountOfAtoms == static_cast<int>(n));

  if (ppyKind != Ppy::Absent) {
    const std::string ppyPath = fuzz::scratchFile("input.ppy", responseMatrixBytes(n, ppyKind == Ppy::WrongSized));
    model->inputYFile(ppyPath);
  }
  // A wrong-sized .ppy counts as missing: the user is asked whether to wait.
  prompter.answerMessages({waitForY ? ui::Result::Yes : ui::Result::No});
  FUZZ_CHECK(model->findMaxPossibleModes_RAM_VS_TIME(bar) == 0);
  FUZZ_CHECK(model->networkLoaded && model->setupDone);
  const std::size_t threeN = 3 * n;
  const std::size_t modes = threeN - 6;
  FUZZ_CHECK(model->totalMaxModes == static_cast<int>(modes));
  const char* tail = file.data() + head.end;
  FUZZ_CHECK(sameBytes(&model->kcalPerNewton, tail, 1));
  FUZZ_CHECK(sameBytes(&model->hapticScale, tail + 8, 1));
  FUZZ_CHECK(sameBytes(model->modeCompliance.get(), tail + 16, modes));
  FUZZ_CHECK(sameBytes(model->modeVectors.get(), tail + 16 + 8 * modes, modes * threeN));

  const bool yExpected = ppyKind == Ppy::Present || waitForY;
  FUZZ_CHECK(model->loadResult == (yExpected ? LoadResultResponseMatrix : LoadResultModal));
  FUZZ_CHECK((model->responseMatrix != nullptr) == yExpected);
  if (ppyKind == Ppy::Present) {
    const std::string y = responseMatrixBytes(n, false);
    FUZZ_CHECK(sameBytes(model->responseMatrix.get(), y.data(), threeN * threeN));
  }
  // Only a missing .ppy asks whether to wait for Y; nothing else is shown.
  FUZZ_CHECK(prompter.messages().size() == (ppyKind == Ppy::Present ? 0u : 1u));
  return 0;
}
