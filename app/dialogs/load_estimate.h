#pragma once
// How long the program's own normal mode analysis will take on this
// computer, from a short timing of the C library's random number generator
// and the number of network nodes.
#include <QString>
#include <cstdint>

namespace QZR {

// Times passes of rand() calls, 15000 at first and 500 more each pass, until
// one pass takes at least a millisecond; the count returned is 500 more than
// that of the last pass.
int timedRandCalls();

// (3 x nodes)^3 / (calls x 1000) seconds, rounded to one decimal, a half to
// the even digit.
double estimatedSeconds(int nodes, int randCalls);

// The small, medium or large molecule wording of an estimate.
QString estimateText(double seconds);

// Bytes the analysis holds at once: three 3N x 3N matrices of doubles.
std::uint64_t analysisMemoryBytes(int nodes);

// What the analysis needs against what is available, and, when it does not
// fit, that it cannot run.
QString memoryText(int nodes, std::uint64_t available);

}  // namespace QZR
