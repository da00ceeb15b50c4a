#pragma once
// The session file (.qsf): what the user did with a loaded molecule, saved
// beside nothing else. Binary, little-endian, one pass each way:
//
//   offset  0  int32      format version, 1
//           4  int32      "Save Forces": 1 ticked, 0 not
//           8  int32      force slider value, 0 to 200 (eqForce x 10)
//          12  148 bytes  haptic transform block, written by the view
//         160  int32[20]  mode boxes 1 to 20: 1 ticked, 0 not
//         240  int32      n, the number of kept forces
//         244  112 x n    the kept forces (AppliedForceRecord)
//
// The window owns the frame; the view writes the haptic transform block and
// the model the count and the records. The reader checks the whole frame
// before it hands anything out, so a damaged file changes nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "network/export/applied_force_record.h"

namespace QZR {

constexpr std::int32_t kSessionFormatVersion = 1;
constexpr int kSessionModeBoxes = 20;
constexpr std::int32_t kForceSliderMaximum = 200;
constexpr std::size_t kHapticTransformBytes = 148;
// A session without kept forces.
constexpr std::size_t kSessionFrameBytes = 244;

// The dialogs' filter and the caption of the session's message boxes.
inline constexpr const char* kSessionFileFilter = "Corvane Session File (*.qsf)|*.qsf";
inline constexpr const char* kSessionErrorCaption = "Session File Error";

// The haptic transform block in the shapes the view takes it back in.
struct HapticTransform {
  float transform[16] = {};   // the molecule's rotation, column-major 4 x 4
  float lastRot[9] = {};      // the arcball's rotation at drag start, 3 x 3
  float thisRot[9] = {};      // the arcball's current rotation, 3 x 3
  float translation[3] = {};  // the molecule translation x, y, z
};
static_assert(sizeof(HapticTransform) == kHapticTransformBytes);

// A session as the file holds it, every field as read.
struct SessionRecord {
  std::int32_t version = kSessionFormatVersion;
  std::int32_t saveForces = 0;
  std::int32_t forceSlider = 0;
  HapticTransform haptic;
  std::array<std::int32_t, kSessionModeBoxes> modeBoxes{};
  std::vector<AppliedForceRecord> forces;

  bool saveForcesTicked() const { return saveForces == 1; }
  // box 0 is mode box 1
  bool modeBoxTicked(int box) const { return modeBoxes[static_cast<std::size_t>(box)] == 1; }
};

// A session, or what makes the bytes unusable.
struct ParsedSession {
  std::optional<SessionRecord> record;
  std::string problem;
};

// Checks the frame whole: the length (244 + 112 n with n >= 0), version 1,
// the force slider within 0 to 200, "Save Forces" and the mode boxes 0 or 1,
// finite floats everywhere, and each kept
// force's selection kind 0 to 2 with a mode count of 0 to 20 for listed
// modes (0 or more for the first-n and all-modes kinds).
// `length` is the size of the whole file; `in` stands at its start.
ParsedSession parseSession(std::istream& in, std::uint64_t length);

// The session read from a file; on failure `problem` is a sentence that
// names the file and what is wrong with it, for the message box.
ParsedSession readSessionFile(const std::filesystem::path& path);

// The window's own fields of the frame.
struct SessionControls {
  bool saveForces = false;
  std::int32_t forceSlider = 0;
  std::array<bool, kSessionModeBoxes> modeBoxes{};
};

// Appends one block of the view or the model to the session being written.
using SessionBlockWriter = std::function<void(std::ostream&)>;

// Composes the session, checks it as the reader would and writes it under a
// temporary name that is renamed into place: a failed save leaves the file
// that stood there untouched. Empty on success, else a sentence that names
// the file and what failed.
std::string saveSessionFile(const std::filesystem::path& path, const SessionControls& controls,
                            const SessionBlockWriter& hapticTransformBlock,
                            const SessionBlockWriter& appliedForceBlock);

}  // namespace QZR
