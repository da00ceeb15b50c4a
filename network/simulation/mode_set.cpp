/*
 * Turns a mode selection, either the model-wide one or the one stored with a node, into a ModeSet
 * whose count and indices stay within the modes available.
 */
#include "network/simulation/mode_set.h"

#include <algorithm>

namespace network {
namespace {

ModeSet firstModes(int n, int modesKept) {
  ModeSet set;
  set.kind = ModeSet::FirstModes;
  set.count = clampModeCount(n, modesKept);
  return set;
}

ModeSet listedModes(const int* modes, int n, int modesKept) {
  ModeSet set;
  set.kind = ModeSet::ListedModes;
  set.count = keepValidModeIndices(modes, n, modesKept, set.modes);
  return set;
}

}  // namespace

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow: n = 7
// with modesKept = -1 gives 0.
int clampModeCount(int n, int modesKept) { return std::clamp(n, 0, std::max(modesKept, 0)); }

// Valid indices move to the front in their given order, duplicates included: with modesKept = 5
// and room for four, {4, -1, 9, 2} becomes {4, 2}.
int keepValidModeIndices(const int* modes, int n, int modesKept, int* kept) {
  const int limit = std::min(kMaxListedModes, std::max(modesKept, 0));
  const int offered = std::clamp(n, 0, kMaxListedModes);
  int count = 0;
  for (int t = 0; t < offered && count < limit; ++t)
    if (modes[t] >= 0 && modes[t] < modesKept) kept[count++] = modes[t];
  return count;
}

ModeSet storedModeSet(const int* stateArray, bool responseMatrixForm, int modesKept) {
  switch (stateArray[0]) {
    case SimModeSelected:
      return listedModes(stateArray + 2, stateArray[1], modesKept);
    case SimModeSlider:
      return firstModes(stateArray[1], modesKept);
    case SimModeMaximum:
      // The matrix already sums over every mode, so the stored count is not needed here.
      if (responseMatrixForm) return ModeSet{ModeSet::AllModes};
      return firstModes(stateArray[1], modesKept);
    default:
      return ModeSet{};
  }
}

ModeSet selectedModeSet(int modeSelectState, int amountSelected, const int* modeArray, int modesKept) {
  switch (modeSelectState) {
    case SimModeSelected:
      return listedModes(modeArray, amountSelected, modesKept);
    case SimModeSlider:
    // Both cases use the count alone, because selectModeState sets amountSelected to the full
    // number on choosing the maximum.
    case SimModeMaximum:
      return firstModes(amountSelected, modesKept);
    default:
      return ModeSet{};
  }
}

}  // namespace network
