// FileHandle's smaller older operations: the C-alpha line hand-over, the
// atom count and the tokenizing aids.
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include "pdb_loading/file_handle.h"
#include "platform/console/console.h"

// The element tables stay: every atom read later still needs its colour
// and radius from them.
int FileHandle::getMaxLines() const { return amountOfAtoms; }

// Appends the stored C-alpha lines to the model's pdbLines; no file is written, and cAlphaLines
// keeps its copy.
void FileHandle::write_C_alphaFile() {
  for (const std::string& line : cAlphaLines) elasticNetwork->pdbLines.push_back(line);
}

// A run of blanks counts as one separator, but a blank at either end still yields an empty piece:
// " A  B" gives "", "A" and "B".
std::vector<std::string> FileHandle::splitString(const std::string& line) const {
  std::vector<std::string> pieces;
  boost::split(pieces, line, boost::is_any_of(" "), boost::token_compress_on);
  return pieces;
}

std::vector<std::pair<std::size_t, std::size_t>> FileHandle::splitVector(const std::string& line) const {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == ' ') ranges.emplace_back(i, i + 1);
  return ranges;
}

void FileHandle::tokenizeString(const std::string& line) const {
  int number = 0;
  for (const std::string& piece : splitString(line)) {
    // Empty pieces come from blanks at the line's ends; they are passed over before the number
    // goes up, so the printed numbers have no gaps.
    if (piece.empty()) continue;
    console::line() << "i: " << ++number;
    console::line() << boost::algorithm::trim_copy(piece);
  }
}

void FileHandle::testPrintTokenizedLines() const {
  for (std::size_t i = 0; i < tokenizedLines.size(); ++i) console::line() << "loop: " << i;
}
