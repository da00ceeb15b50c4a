#include "dialog_turns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace windowtest {

DialogTurns::DialogTurns(std::vector<DialogStep> steps)
    : QZR::DialogTurns(std::move(steps), [](const std::string& why) { ADD_FAILURE() << why; }) {}

}  // namespace windowtest
