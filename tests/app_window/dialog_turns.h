#pragma once
// The program's dialog driver with its faults failing the running test.
#include <vector>

#include "app/scripted_run/dialog_turns.h"

namespace windowtest {

using QZR::choose;
using QZR::click;
using QZR::DialogStep;
using QZR::escape;
using QZR::pasteEigenvalues;
using QZR::typeCutoff;

class DialogTurns : public QZR::DialogTurns {
 public:
  explicit DialogTurns(std::vector<DialogStep> steps);
};

}  // namespace windowtest
