#pragma once
// The modes one force response sums over, taken from a selection that may
// come from the mode boxes, a session file or an import and so is not
// trusted: counts are clamped to the modes kept, listed indices outside them
// are dropped, unknown selection kinds select nothing.
#include "molecule/sim_state.h"

namespace network {

constexpr int kMaxListedModes = 20;

struct ModeSet {
  enum Kind { Nothing, AllModes, FirstModes, ListedModes };
  Kind kind = Nothing;
  int count = 0;  // FirstModes: the first count modes; ListedModes: entries of modes
  int modes[kMaxListedModes] = {};
};

// n clamped to 0 .. modesKept.
int clampModeCount(int n, int modesKept);
// The valid indices among modes[0 .. n-1] (n itself clamped to 0 .. 20), in
// order, at most min(20, modesKept) of them; returns how many were kept.
int keepValidModeIndices(const int* modes, int n, int modesKept, int* kept);

// A node's stored selection (stateArray layout: kind, count, indices) as the
// mode set its kept force was applied with. In the response-matrix form the
// maximum kind goes through the response matrix; in the modal form it means
// the first count modes, like the slider.
ModeSet storedModeSet(const int* stateArray, bool responseMatrixForm, int modesKept);

// The model-wide selection as the live force's mode set in the modal form.
ModeSet selectedModeSet(int modeSelectState, int amountSelected, const int* modeArray, int modesKept);

}  // namespace network
