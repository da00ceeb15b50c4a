/*
 * Compares a parsed session with the loaded network and words each disagreement for the user.
 * sessionMisfits walks the kept forces, then the mode boxes; sessionMisfitWarning joins its
 * sentences into one question. Neither changes the session, so acting on the answer is left to the
 * caller.
 */
#include "app/session/session_fit.h"

#include <cstdint>
#include <sstream>

#include "app/session/restorable_forces.h"
#include "molecule/sim_state.h"

namespace QZR {
namespace {

constexpr std::size_t kMisfitsNamed = 3;

// What one kept force needs of the network that the network lacks.
std::string forceMisfit(const AppliedForceRecord& force, int nodes, int modes) {
  std::ostringstream text;
  const std::int32_t kind = force.stateArray[0];
  const std::int32_t count = force.stateArray[1];
  // The first test that fails decides the text, so a force with a foreign node and too many modes
  // is reported for its node alone.
  if (force.index < 0 || force.index >= nodes) {
    text << "is on node " << force.index << ", but the network has " << nodes << " nodes";
  } else if ((kind == SimModeSlider || kind == SimModeMaximum) && count > modes) {
    text << "was made with the first " << count << " modes, but the network has " << modes;
  } else if (const std::optional<std::int32_t> mode = unusableListedMode(force, modes)) {
    // Listed modes count from 0 and the text from 1; widening first keeps the + 1 from overflowing
    // at the largest 32-bit index.
    text << "lists mode " << std::int64_t{*mode} + 1 << ", but the network has " << modes << " modes";
  }
  return text.str();
}

}  // namespace

std::vector<std::string> sessionMisfits(const SessionRecord& session, int nodes, int modes) {
  std::vector<std::string> misfits;
  for (std::size_t i = 0; i < session.forces.size(); ++i) {
    const std::string misfit = forceMisfit(session.forces[i], nodes, modes);
    if (misfit.empty()) continue;
    misfits.push_back("kept force " + std::to_string(i + 1) + " of " + std::to_string(session.forces.size()) +
                      " " + misfit);
  }
  // With 12 modes this looks at indices 12 to 19, named as boxes 13 to 20. A negative count starts
  // at 0, inside the array.
  for (int box = modes < 0 ? 0 : modes; box < kSessionModeBoxes; ++box) {
    if (!session.modeBoxTicked(box)) continue;
    misfits.push_back("mode box " + std::to_string(box + 1) + " is ticked, but the network has " +
                      std::to_string(modes) + " modes");
  }
  return misfits;
}

std::string sessionMisfitWarning(const std::string& sessionPath, const std::string& pdbCode,
                                 const std::vector<std::string>& misfits) {
  std::ostringstream text;
  text << "The session file " << sessionPath << " may belong to another molecule than "
       << (pdbCode.empty() ? std::string("the one") : pdbCode) << " of the chosen data files: ";
  for (std::size_t i = 0; i < misfits.size() && i < kMisfitsNamed; ++i) text << (i > 0 ? "; " : "") << misfits[i];
  // Five misfits give three sentences and "and 2 more".
  if (misfits.size() > kMisfitsNamed) text << "; and " << misfits.size() - kMisfitsNamed << " more";
  text << ". Restore its forces and settings anyway? What does not fit is left out.";
  return text.str();
}

}  // namespace QZR
