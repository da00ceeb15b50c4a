// The sorted eigen text reader on any text. Beyond not crashing: it reads
// no number that is not finite, never more numbers than a line has pieces,
// one eigenvector per non-empty line up to the count asked for, and every
// piece written as a plain decimal number (what our own writers print) is
// read, in order, with the value strtod gives it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "molecule/standard_file_loader.h"

namespace {

std::vector<std::string> piecesOf(const std::string& line) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t blank = line.find(' '); blank != std::string::npos; blank = line.find(' ', start)) {
    pieces.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  pieces.push_back(line.substr(start));
  return pieces;
}

bool plainDecimal(const std::string& piece) {
  static const std::regex decimal("-?[0-9]{1,30}(\\.[0-9]{0,30})?");
  return std::regex_match(piece, decimal);
}

// The values the plain pieces stand for appear among what was read, in order.
void checkLine(const std::vector<std::string>& pieces, const std::vector<double>& read) {
  FUZZ_CHECK(read.size() <= pieces.size());
  for (double value : read) FUZZ_CHECK(std::isfinite(value));
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    if (!plainDecimal(piece)) continue;
    const double expected = std::strtod(piece.c_str(), nullptr);
    while (at < read.size() && read[at] != expected) ++at;
    FUZZ_CHECK(at < read.size());
    ++at;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  if (size < 1) return 0;
  const int asked = data[0] % 16;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  StandardFileLoader loader;
  FUZZ_CHECK(loader.openStream(fuzz::scratchFile("eigen.txt", text)));
  loader.openFile();
  const int rows = loader.inputAmountToRead(asked, 0);
  loader.closeStream();

  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const std::vector<std::vector<double>> vectors = loader.getEigenVectors();
  FUZZ_CHECK(rows == static_cast<int>(vectors.size()));
  if (lines.empty()) {
    FUZZ_CHECK(loader.getEigenVals().empty() && rows == 0);
    return 0;
  }
  checkLine(piecesOf(lines[0]), loader.getEigenVals());
  std::size_t row = 0;
  for (std::size_t i = 1; i < lines.size() && row < vectors.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string> pieces = piecesOf(lines[i]);
    pieces.pop_back();  // the text after the last blank is no number
    checkLine(pieces, vectors[row++]);
  }
  std::size_t nonEmpty = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) nonEmpty += !lines[i].empty();
  FUZZ_CHECK(static_cast<std::size_t>(rows) == std::min<std::size_t>(nonEmpty, static_cast<std::size_t>(asked)));
  return 0;
}
