/*
 * Sorts the two box texts into one search form and cuts the residue text into upper-cased parts.
 * The form already says whether a chain was given, so the caller need not test the chain again.
 */
#include "app/colouring/residue_search.h"

#include <algorithm>

namespace QZR {
namespace {

std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    // Only a to z change; other Latin-1 bytes pass through whatever the locale.
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  return text;
}

// Every part, empty ones included, as the panel's list and range read them.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find(separator, start);
    // For the last part end is npos, and substr cuts the oversized length to the rest of the text.
    // "A,,B" gives "A", "" and "B", and "A," ends with an empty part.
    parts.push_back(upperCased(text.substr(start, end - start)));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

ResidueSearch parseResidueSearch(const std::string& residueText, const std::string& chainText) {
  using Form = ResidueSearchForm;
  ResidueSearch search;
  if (residueText.empty() || residueText == kResiduePrompt) return search;
  const bool inChain = chainText.size() == 1;
  if (inChain) search.chain = upperCased(chainText);
  const bool list = residueText.find(',') != std::string::npos;
  const bool range = residueText.find('-') != std::string::npos;
  if (residueText == "*") {
    search.form = inChain ? Form::WholeChain : Form::WholeBackbone;
  } else if (list && range) {
    // The parts stay empty here, so a caller must not read them for this form.
    search.form = Form::ListWithRange;
  } else if (list) {
    search.form = inChain ? Form::ListInChain : Form::List;
    search.parts = splitAt(residueText, ',');
  } else if (range) {
    search.form = inChain ? Form::RangeInChain : Form::Range;
    search.parts = splitAt(residueText, '-');
  } else {
    search.form = inChain ? Form::ResidueInChain : Form::Residue;
    search.parts = {upperCased(residueText)};
  }
  return search;
}

}  // namespace QZR
