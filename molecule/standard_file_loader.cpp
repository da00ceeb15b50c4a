/*
 * Loads eigenvalues and eigenvectors from one text stream that is read strictly forwards. The
 * calls must therefore come in order: openStream(), openFile() for the first line, then
 * inputAmountToRead() for the rows after it. Each number goes through readLocaleNumber(), and one
 * that cannot be read is reported to the console and left out, not replaced. Results add up in the
 * object, so a second load appends to the first.
 */
#include "molecule/standard_file_loader.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "molecule/locale_number.h"
#include "platform/console/console.h"

namespace {

// Neighbouring blanks are not merged: "0.1 0.2 " gives "0.1", "0.2" and an empty piece.
std::vector<std::string> splitAtEveryBlank(const std::string& line) {
  std::vector<std::string> pieces;
  boost::split(pieces, line, boost::is_any_of(" "));
  return pieces;
}

// Appends the number in piece to out; reports a piece that is not one with
// the given lead-in line and leaves it out.
template <typename ReportFormat>
void appendNumber(const std::string& piece, std::vector<double>& out, ReportFormat reportFormat) {
  double value = 0.0;
  switch (readLocaleNumber(piece, value)) {
    case NumberReading::Number:
      out.push_back(value);
      break;
    case NumberReading::NotANumber:
      reportFormat();
      console::line() << "The String* is not formatted as a float.";
      break;
    case NumberReading::Overflow:
      console::line() << "The conversion from String*-to-float overflowed.";
      break;
  }
}

}  // namespace

StandardFileLoader::StandardFileLoader() : threeN(0) {}

StandardFileLoader::~StandardFileLoader() { closeStream(); }

// No file may be open yet: open() fails on a stream that has one, while is_open() stays true.
bool StandardFileLoader::openStream(const std::string& path) {
  inputStream.open(path, std::ios::in);
  return inputStream.is_open();
}

void StandardFileLoader::closeStream() {
  if (inputStream.is_open()) inputStream.close();
}

bool StandardFileLoader::readLine(std::string& line) {
  if (!inputStream.is_open() || !std::getline(inputStream, line)) return false;
  // Files written on Windows keep their carriage returns on this side.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void StandardFileLoader::openFile() {
  std::string line;
  if (!readLine(line)) return;
  const std::vector<std::string> pieces = splitAtEveryBlank(line);
  // All pieces are tried here, so an empty one after a trailing blank is reported but adds no
  // value.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    appendNumber(pieces[i], eigenValues,
                 [i] { console::line() << "error found when reading an eigen value i: " << i; });
}

int StandardFileLoader::inputAmountToRead(int n, int /*m*/) {
  int rows = 0;
  std::string line;
  while (rows < n && readLine(line)) {
    if (line.empty()) continue;
    // A row counts even when some of its numbers are refused; its vector is then shorter and the
    // later values move down one place for each.
    ++rows;
    const std::vector<std::string> pieces = splitAtEveryBlank(line);
    std::vector<double> vector;
    // The last piece is the empty text after the trailing blank.
    for (std::size_t j = 0; j + 1 < pieces.size(); ++j)
      appendNumber(pieces[j], vector, [rows, j] {
        console::line() << "error found when reading an eigen vector I: " << rows << " j: " << j;
      });
    eigenVectors.push_back(std::move(vector));
  }
  if (rows < n)
    console::line(console::Warning) << "Eigenvector file ended after " << rows << " of " << n
                                    << " eigenvectors";
  return rows;
}

std::vector<double> StandardFileLoader::getEigenVals() const { return eigenValues; }

std::vector<std::vector<double>> StandardFileLoader::getEigenVectors() const {
  return eigenVectors;
}

int StandardFileLoader::getThreeN() const { return threeN; }
