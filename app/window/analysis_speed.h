#pragma once
// This computer's speed at the program's own analysis, for the load
// estimate: the analysis of two small compact networks, timed once per run
// on the calling thread, gives the time at the larger and how fast the time
// grows with the node count. Measured through the model's own calls, it
// follows whatever solver and thread count the analysis uses.
#include "app/dialogs/load_estimate.h"

namespace QZR {

AnalysisSpeed measuredAnalysisSpeed();

}  // namespace QZR
