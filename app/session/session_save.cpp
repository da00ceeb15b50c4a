// Save Session: the frame around the view's and the model's blocks, checked
// as the reader will check it, then put in place whole.
#include <sstream>
#include <string>

#include "platform/system/file_replacement.h"
#include "app/session/session_file.h"
#include "network/files/binary_io.h"

namespace QZR {
namespace {

namespace bin = network::binary;

// The bytes in file order, or the problem that keeps them from being a
// session.
std::string compose(const SessionControls& controls, const SessionBlockWriter& hapticTransformBlock,
                    const SessionBlockWriter& appliedForceBlock, std::string& problem) {
  std::ostringstream out;
  bin::writeInt32(out, kSessionFormatVersion);
  bin::writeInt32(out, controls.saveForces ? 1 : 0);
  bin::writeInt32(out, controls.forceSlider);
  const std::streamoff blockStart = out.tellp();
  hapticTransformBlock(out);
  const std::streamoff blockBytes = out.tellp() - blockStart;
  if (blockBytes != static_cast<std::streamoff>(kHapticTransformBytes)) {
    problem = "the view gave a transform block of " + std::to_string(blockBytes) + " bytes instead of " +
              std::to_string(kHapticTransformBytes);
    return {};
  }
  for (bool ticked : controls.modeBoxes) bin::writeInt32(out, ticked ? 1 : 0);
  appliedForceBlock(out);
  std::string bytes = out.str();
  // Nothing goes to disk that Open Session would refuse.
  std::istringstream check(bytes);
  const ParsedSession parsed = parseSession(check, bytes.size());
  if (!parsed.record) problem = "the session to be written is damaged: " + parsed.problem;
  return bytes;
}

}  // namespace

std::string saveSessionFile(const std::filesystem::path& path, const SessionControls& controls,
                            const SessionBlockWriter& hapticTransformBlock,
                            const SessionBlockWriter& appliedForceBlock) {
  std::string problem;
  const std::string bytes = compose(controls, hapticTransformBlock, appliedForceBlock, problem);
  if (problem.empty()) {
    if (const std::error_code error = sys::replaceFileContents(path, bytes)) problem = error.message();
  }
  if (problem.empty()) return {};
  return "The session file " + path.string() + " could not be saved: " + problem + ".";
}

}  // namespace QZR
