#pragma once
// How long the program's own normal mode analysis will take on this
// computer, from the measured time of the analysis of a smaller network and
// the number of network nodes.
#include <QString>
#include <cstdint>

namespace QZR {

// This computer's speed: an analysis of `nodes` nodes took `seconds`, and
// the time grows with the node count to the power `exponent`.
struct AnalysisSpeed {
  double seconds = 0.0;
  int nodes = 1;
  double exponent = 3.0;
};

// seconds x (nodes / speed.nodes)^exponent, rounded to one decimal, a half
// to the even digit.
double estimatedSeconds(int nodes, const AnalysisSpeed& speed);

// The small, medium or large molecule wording of an estimate.
QString estimateText(double seconds);

// Bytes the analysis holds at once: three 3N x 3N matrices of doubles.
std::uint64_t analysisMemoryBytes(int nodes);

// What the analysis needs against what is available, and, when it does not
// fit, that it cannot run.
QString memoryText(int nodes, std::uint64_t available);

}  // namespace QZR
