#pragma once
// A session holds no molecule data, so one opened with another molecule's
// .hdv/.ppy pair would put its forces on unrelated nodes whenever the
// indices fit. What can be compared is: the kept forces' node indices
// against the network's node count, the saved mode counts and listed modes
// against its modes, and the ticked mode boxes against its modes.
#include <string>
#include <vector>

#include "app/session/session_file.h"

namespace QZR {

// One sentence per disagreement (for instance "kept force 2 of 3 is on node
// 57, but the network has 46 nodes"); empty when the session fits.
std::vector<std::string> sessionMisfits(const SessionRecord& session, int nodes, int modes);

// The warning shown before a session that does not fit is restored.
std::string sessionMisfitWarning(const std::string& sessionPath, const std::string& pdbCode,
                                 const std::vector<std::string>& misfits);

}  // namespace QZR
