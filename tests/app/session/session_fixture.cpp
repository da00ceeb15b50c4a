/*
 * Gives the session tests a temporary folder that removes itself, raw file access, and sample
 * data. Tests wrap a transform and a list of forces with hapticBlockOf and forceBlockOf and hand
 * the resulting writers to saveSessionFile; controlsOf turns a record that was read into controls
 * that can be saved again. The writers hold copies, so they stay valid after their arguments are
 * gone.
 */
#include "session_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "molecule/sim_state.h"
#include "network/files/binary_io.h"

namespace testsession {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvane-session-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the name is taken from pattern afterwards. ADD_FAILURE
  // is used because the fatal ASSERT macros cannot appear in a constructor.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // The overload with an error code reports failure without throwing, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, error);
}

std::vector<std::string> TemporaryFolder::names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so tests could not compare the list unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileBytes(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

QZR::HapticTransform movedTransform() {
  QZR::HapticTransform t;
  // Runs from -0.9375 to 0.9375 in steps of 0.125 and passes over 0 between i = 7 and i = 8.
  for (int i = 0; i < 16; ++i) t.transform[i] = 0.125f * static_cast<float>(i) - 0.9375f;
  for (int i = 0; i < 9; ++i) {
    t.lastRot[i] = -0.3f + 0.07f * static_cast<float>(i);
    t.thisRot[i] = 0.6f - 0.11f * static_cast<float>(i);
  }
  t.translation[0] = 12.5f;
  t.translation[1] = -3.25f;
  t.translation[2] = 1e-3f;
  return t;
}

std::vector<AppliedForceRecord> twoKeptForces() {
  AppliedForceRecord listed;
  listed.index = 3;
  listed.force[0] = 0.5f;
  listed.force[1] = 0.25f;
  listed.force[2] = -1.0f;
  listed.forceMagnitude = 1.1456f;
  listed.eqForce = 0.75f;
  // Kind, then the count 3, then the modes 0, 4 and 11.
  const int modes[] = {SimModeSelected, 3, 0, 4, 11};
  std::copy(std::begin(modes), std::end(modes), listed.stateArray);

  AppliedForceRecord slider;
  slider.index = 17;
  slider.force[0] = -7.0f;
  slider.force[1] = 2.0e-5f;
  slider.force[2] = 3.5f;
  slider.forceMagnitude = 7.826f;
  slider.eqForce = 0.2f;
  slider.stateArray[0] = SimModeSlider;
  slider.stateArray[1] = 40;
  return {listed, slider};
}

QZR::SessionBlockWriter hapticBlockOf(const QZR::HapticTransform& transform) {
  return [transform](std::ostream& out) {
    out.write(reinterpret_cast<const char*>(&transform), sizeof transform);
  };
}

QZR::SessionBlockWriter forceBlockOf(const std::vector<AppliedForceRecord>& forces) {
  return [forces](std::ostream& out) {
    // The count is written even for an empty list, as 0.
    network::binary::writeInt32(out, static_cast<std::int32_t>(forces.size()));
    for (const AppliedForceRecord& force : forces) network::writeAppliedForceRecord(out, force);
  };
}

QZR::SessionControls controlsOf(const QZR::SessionRecord& record) {
  QZR::SessionControls controls;
  controls.saveForces = record.saveForcesTicked();
  controls.forceSlider = record.forceSlider;
  for (int box = 0; box < QZR::kSessionModeBoxes; ++box) controls.modeBoxes[box] = record.modeBoxTicked(box);
  return controls;
}

}  // namespace testsession
