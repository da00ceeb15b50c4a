// The session file on any bytes. Beyond not crashing: the reader takes a
// file exactly when the frame's rules hold (judged here on the bytes on
// their own) and then hands out its fields as they stand; a session
// restored onto the test network and saved is saved again byte for byte
// when it is read back and restored onto a fresh network; and a force the
// restore refuses leaves the network as it was.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/restorable_forces.h"
#include "app/session/session_file.h"
#include "fuzz_support.h"
#include "network/model/elastic_network_model.h"
#include "platform/ui/scripted_prompter.h"
#include "stored_network.h"

namespace {

constexpr std::size_t kFrame = 244;
constexpr std::size_t kRecord = 112;

template <typename T>
T at(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

bool zeroOrOne(std::int32_t value) { return value == 0 || value == 1; }

bool finiteFloats(const std::string& bytes, std::size_t from, std::size_t to) {
  for (std::size_t offset = from; offset < to; offset += 4)
    if (!std::isfinite(at<float>(bytes, offset))) return false;
  return true;
}

// The rules of the frame, read straight off the bytes.
bool frameRulesHold(const std::string& bytes) {
  if (bytes.size() < kFrame || at<std::int32_t>(bytes, 0) != 1) return false;
  const std::int32_t count = at<std::int32_t>(bytes, 240);
  if (count < 0 || bytes.size() != kFrame + kRecord * static_cast<std::uint64_t>(count)) return false;
  const std::int32_t slider = at<std::int32_t>(bytes, 8);
  if (!zeroOrOne(at<std::int32_t>(bytes, 4)) || slider < 0 || slider > 200) return false;
  if (!finiteFloats(bytes, 12, 160)) return false;
  for (std::size_t offset = 160; offset < 240; offset += 4)
    if (!zeroOrOne(at<std::int32_t>(bytes, offset))) return false;
  for (std::size_t r = 0; r < static_cast<std::size_t>(count); ++r) {
    const std::size_t record = kFrame + kRecord * r;
    const std::int32_t kind = at<std::int32_t>(bytes, record + 24);
    const std::int32_t modes = at<std::int32_t>(bytes, record + 28);
    if (!finiteFloats(bytes, record + 4, record + 24) || kind < 0 || kind > 2 || modes < 0) return false;
    if (kind == 0 && modes > 20) return false;
  }
  return true;
}

void checkFieldsAsTheyStand(const QZR::SessionRecord& session, const std::string& bytes) {
  FUZZ_CHECK(session.version == 1 && session.saveForces == at<std::int32_t>(bytes, 4));
  FUZZ_CHECK(session.forceSlider == at<std::int32_t>(bytes, 8));
  FUZZ_CHECK(std::memcmp(&session.haptic, bytes.data() + 12, sizeof session.haptic) == 0);
  FUZZ_CHECK(std::memcmp(session.modeBoxes.data(), bytes.data() + 160, 80) == 0);
  FUZZ_CHECK(session.forces.size() == static_cast<std::size_t>(at<std::int32_t>(bytes, 240)));
  for (std::size_t r = 0; r < session.forces.size(); ++r)
    FUZZ_CHECK(std::memcmp(&session.forces[r], bytes.data() + kFrame + kRecord * r, kRecord) == 0);
}

// The test network's pair, written once by our own writer.
const std::vector<std::string>& pairFiles() {
  static const std::vector<std::string> files = [] {
    auto model = testnet::makeAnalysedModel();
    model->setFileNames(fuzz::scratchFolder("network"));
    FUZZ_CHECK(model->writeEigenDataToNewFile());
    return std::vector<std::string>{model->eigenDataFileName, model->ppMatrixFileName};
  }();
  return files;
}

// The network as Open Session sets it up from the pair.
std::unique_ptr<ElasticNetworkModel> loadedNetwork() {
  auto model = std::make_unique<ElasticNetworkModel>();
  FUZZ_CHECK(model->inputMainFile(pairFiles()[0]));
  model->inputYFile(pairFiles()[1]);
  FUZZ_CHECK(model->setRenderingDataUp());
  ui::RecordingProgress bar;
  model->findMaxPossibleModes_RAM_VS_TIME(bar);
  FUZZ_CHECK(model->networkLoaded);
  return model;
}

std::string blockOf(const ElasticNetworkModel& model) {
  std::ostringstream out;
  FUZZ_CHECK(model.serialize(out));
  return out.str();
}

std::vector<double> displacementOf(const ElasticNetworkModel& model) {
  return {model.displacement.get(), model.displacement.get() + model.threeN};
}

bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The session restored onto a fresh network as Open Session restores it,
// then saved as Save Session saves it.
std::string restoredAndSaved(const QZR::SessionRecord& session) {
  auto model = loadedNetwork();
  const int modes = model->totalMaxModes;
  for (const AppliedForceRecord& force : QZR::forcesWithinModes(session.forces, modes)) {
    const std::string block = blockOf(*model);
    const std::vector<double> displacement = displacementOf(*model);
    if (model->restoreAppliedForce(force)) continue;
    FUZZ_CHECK(blockOf(*model) == block);
    FUZZ_CHECK(sameValues(displacementOf(*model), displacement));
  }
  QZR::SessionControls controls;
  controls.saveForces = session.saveForcesTicked();
  controls.forceSlider = session.forceSlider;
  // Boxes of modes the network lacks are not ticked by the restore.
  for (int box = 0; box < QZR::kSessionModeBoxes; ++box)
    controls.modeBoxes[static_cast<std::size_t>(box)] = session.modeBoxTicked(box) && box < modes;
  const std::string path = fuzz::scratchFolder("saved") + "/session.qsf";
  const std::string problem = QZR::saveSessionFile(
      path, controls,
      [&](std::ostream& out) { out.write(reinterpret_cast<const char*>(&session.haptic), sizeof session.haptic); },
      [&](std::ostream& out) { model->serialize(out); });
  FUZZ_CHECK(problem.empty());
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

QZR::ParsedSession parsed(const std::string& bytes) {
  std::istringstream in(bytes, std::ios::binary);
  return QZR::parseSession(in, bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  ui::ScriptedPrompter prompter;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const QZR::ParsedSession session = parsed(bytes);
  FUZZ_CHECK(session.record.has_value() == frameRulesHold(bytes));
  if (!session.record) {
    FUZZ_CHECK(!session.problem.empty());
    return 0;
  }
  checkFieldsAsTheyStand(*session.record, bytes);

  const std::string saved = restoredAndSaved(*session.record);
  const QZR::ParsedSession again = parsed(saved);
  FUZZ_CHECK(again.record.has_value());
  FUZZ_CHECK(restoredAndSaved(*again.record) == saved);
  return 0;
}
