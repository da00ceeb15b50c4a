#include "app/scripted_run/script_commands.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace QZR {
namespace {

struct Verb {
  const char* name;
  std::size_t words;  // the arguments it takes; kAnyWords for one or more
  bool dialog;
};

constexpr std::size_t kAnyWords = 0xFFFF;

constexpr Verb kVerbs[] = {
    {"trigger", 1, false},           {"await-enabled", 2, false}, {"await-kept-forces", 2, false},
    {"await-device-time", 2, false},
    {"wait", 1, false},              {"screenshot", 1, false},    {"report-device", 0, false}, {"report-nodes", 0, false},
    {"mouse", 3, false},
    {"exit", 0, false},              {"click", 1, true},          {"choose", kAnyWords, true},
    {"cutoff", 1, true},             {"escape", 0, true},
    {"start", 1, false},             {"await-status", 2, false},  {"open-menu", 2, false},
};

const Verb* verbNamed(const std::string& name) {
  const auto* found = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                   [&name](const Verb& verb) { return name == verb.name; });
  return found == std::end(kVerbs) ? nullptr : found;
}

DialogStep dialogStep(const ScriptCommand& c) {
  if (c.verb == "click") return click(c.words[0].c_str());
  if (c.verb == "cutoff") return typeCutoff(QString::fromStdString(c.words[0]));
  if (c.verb == "escape") return escape();
  QStringList paths;
  for (const std::string& word : c.words) paths << QString::fromStdString(word);
  return choose(paths);
}

}  // namespace

// The whole word must be used up: `12` gives 12, while `12ms`, `-1`, `+5`, an empty word and a
// value too large for an int give nothing.
std::optional<int> countOf(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

Script readScript(std::istream& in) {
  Script script;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string text = line.substr(0, line.find('#'));
    std::istringstream words(text);
    ScriptCommand c;
    c.line = number;
    c.text = text;
    if (!(words >> c.verb)) continue;
    for (std::string word; words >> word;) c.words.push_back(word);
    const Verb* verb = verbNamed(c.verb);
    const bool fits = verb != nullptr && (verb->words == kAnyWords ? !c.words.empty() : c.words.size() == verb->words);
    if (!fits) {
      script.fault = "line " + std::to_string(number) + ": cannot read \"" + text + "\"";
      return script;
    }
    if (!verb->dialog) {
      script.commands.push_back(std::move(c));
      continue;
    }
    if (script.commands.empty() || (script.commands.back().verb != "trigger" && script.commands.back().verb != "start")) {
      script.fault = "line " + std::to_string(number) + ": a dialog answer belongs after a trigger or a start";
      return script;
    }
    script.commands.back().dialogs.push_back(dialogStep(c));
  }
  return script;
}

}  // namespace QZR
