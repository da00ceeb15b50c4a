#pragma once
// A script of the scripted run read into commands, each with the dialog
// answers that follow it.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted_run/dialog_turns.h"

namespace QZR {

struct ScriptCommand {
  int line = 0;
  std::string text;
  std::string verb;
  std::vector<std::string> words;
  std::vector<DialogStep> dialogs;
};

struct Script {
  std::vector<ScriptCommand> commands;
  // Empty when every line read; else the first fault, with its line number.
  std::string fault;
};

Script readScript(std::istream& in);

// A count of milliseconds or nodes; nothing unless the word is a whole
// non-negative number.
std::optional<int> countOf(const std::string& word);

}  // namespace QZR
