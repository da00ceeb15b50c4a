// The session frame read and checked whole before any of it is handed out:
// the length is checked against the count before the records are read.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include "app/session/session_file.h"
#include "molecule/sim_state.h"
#include "molecule/super_atom.h"
#include "network/files/binary_io.h"

namespace QZR {
namespace {

namespace bin = network::binary;

// What each kept force adds to the file's length, so the record in memory must have exactly the
// size of the stored one.
constexpr std::size_t kRecordBytes = sizeof(AppliedForceRecord);

bool allFinite(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Holds the count read from the frame against the real size; an empty answer means they agree. Two
// kept forces need 244 + 2 x 112 = 468 bytes, and a file of 467 or 469 is refused.
std::string lengthProblem(std::uint64_t length, std::int32_t count) {
  std::ostringstream text;
  // A negative count has to leave here, since the cast below would turn it into a huge unsigned
  // number.
  if (count < 0) {
    text << "it gives " << count << " as its number of kept forces";
    return text.str();
  }
  // Worked out in 64 bits: even the largest 32-bit count times the record size stays far from
  // overflowing.
  const std::uint64_t expected = kSessionFrameBytes + kRecordBytes * static_cast<std::uint64_t>(count);
  if (expected == length) return {};
  text << "it lists " << count << " kept forces, which make a file of " << expected << " bytes, but it is "
       << length << " bytes long";
  return text.str();
}

std::string transformProblem(const HapticTransform& haptic) {
  if (!allFinite(haptic.transform, 16)) return "its molecule rotation holds a value that is not a finite number";
  if (!allFinite(haptic.lastRot, 9) || !allFinite(haptic.thisRot, 9))
    return "its arcball rotation holds a value that is not a finite number";
  if (!allFinite(haptic.translation, 3)) return "its molecule translation holds a value that is not a finite number";
  return {};
}

// The start of the sentence is written before anything is known to be wrong; a good record drops
// it in the last branch and returns an empty string. The position counts from 0, the text from 1.
std::string forceProblem(const AppliedForceRecord& record, std::size_t position, std::size_t total) {
  std::ostringstream text;
  text << "kept force " << position + 1 << " of " << total << " (node " << record.index << ") ";
  const std::int32_t kind = record.stateArray[0];
  const std::int32_t count = record.stateArray[1];
  if (!allFinite(record.force, 3) || !std::isfinite(record.forceMagnitude) || !std::isfinite(record.eqForce))
    text << "holds a value that is not a finite number";
  else if (kind != SimModeSelected && kind != SimModeSlider && kind != SimModeMaximum)
    text << "has the mode selection kind " << kind << ", where only 0, 1 and 2 exist";
  else if (count < 0)
    text << "has the mode count " << count;
  else if (kind == SimModeSelected && count > SuperAtom::kMaxModeIndices)
    text << "lists " << count << " modes, more than the " << SuperAtom::kMaxModeIndices << " a force can list";
  else
    return {};
  return text.str();
}

// A saved session holds 1 or 0 in its flags; anything else was not written
// by a save and would not survive the next one.
std::string flagProblem(const SessionRecord& record) {
  const auto flag = [](std::int32_t value) { return value == 0 || value == 1; };
  std::ostringstream text;
  if (!flag(record.saveForces)) {
    text << "its \"Save Forces\" state is " << record.saveForces << ", where only 0 and 1 exist";
    return text.str();
  }
  for (std::size_t box = 0; box < record.modeBoxes.size(); ++box) {
    if (flag(record.modeBoxes[box])) continue;
    text << "its mode box " << box + 1 << " holds " << record.modeBoxes[box] << ", where only 0 and 1 exist";
    return text.str();
  }
  return {};
}

ParsedSession refused(std::string problem) { return ParsedSession{std::nullopt, std::move(problem)}; }

}  // namespace

// Reads the fixed frame in file order, then checks it, then reads the records one by one. The
// first problem found ends the parse, and the partly filled record is dropped with it.
ParsedSession parseSession(std::istream& in, std::uint64_t length) {
  if (length < kSessionFrameBytes) {
    std::ostringstream text;
    text << "it is " << length << " bytes long, shorter than the " << kSessionFrameBytes
         << " bytes of a session without kept forces";
    return refused(text.str());
  }
  SessionRecord record;
  bin::readInt32(in, record.version);
  bin::readInt32(in, record.saveForces);
  bin::readInt32(in, record.forceSlider);
  // Taken over as raw bytes, which works because the struct holds nothing but floats and its size
  // is asserted in the header. A reordered member would silently change the meaning of saved
  // files.
  in.read(reinterpret_cast<char*>(&record.haptic), sizeof record.haptic);
  for (std::int32_t& box : record.modeBoxes) bin::readInt32(in, box);
  std::int32_t count = 0;
  bin::readInt32(in, count);
  // One test serves all the reads above, because a stream that has failed stays failed until it is
  // cleared.
  if (!in) return refused("it could not be read to the end of its frame");

  // The version is judged before the other fields, so a file of another format is reported as that
  // and not as a wrong length or slider value.
  if (record.version != kSessionFormatVersion) {
    std::ostringstream text;
    text << "its format version is " << record.version << ", not " << kSessionFormatVersion;
    return refused(text.str());
  }
  // Must stay ahead of the resize below, which trusts the count.
  if (std::string problem = lengthProblem(length, count); !problem.empty()) return refused(problem);
  if (record.forceSlider < 0 || record.forceSlider > kForceSliderMaximum) {
    std::ostringstream text;
    text << "its force slider value is " << record.forceSlider << ", outside 0 to " << kForceSliderMaximum;
    return refused(text.str());
  }
  if (std::string problem = transformProblem(record.haptic); !problem.empty()) return refused(problem);
  if (std::string problem = flagProblem(record); !problem.empty()) return refused(problem);

  // The count is now known to be at least 0 and to match the given length, so a damaged count
  // cannot ask for more memory than the file's own size accounts for.
  record.forces.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < record.forces.size(); ++i) {
    if (!network::readAppliedForceRecord(in, record.forces[i])) return refused("its kept forces could not be read");
    if (std::string problem = forceProblem(record.forces[i], i, record.forces.size()); !problem.empty())
      return refused(problem);
  }
  return ParsedSession{std::move(record), {}};
}

}  // namespace QZR
