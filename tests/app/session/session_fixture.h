#pragma once
// Sessions for the tests: a folder of their own, and blocks written the way
// the view and the model write theirs.
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/session_file.h"

namespace testsession {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The names in the folder, sorted.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

std::string fileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A moved molecule: no value of the block is 0 or 1.
QZR::HapticTransform movedTransform();
// Two kept forces: listed modes on node 3, the slider's first 40 modes on
// node 17.
std::vector<AppliedForceRecord> twoKeptForces();

QZR::SessionBlockWriter hapticBlockOf(const QZR::HapticTransform& transform);
QZR::SessionBlockWriter forceBlockOf(const std::vector<AppliedForceRecord>& forces);

// The controls of a session read back.
QZR::SessionControls controlsOf(const QZR::SessionRecord& record);

}  // namespace testsession
