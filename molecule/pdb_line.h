#pragma once
// Fixed-column access to PDB lines that never reads past the end of a line,
// strict number reading, and a line source that drops Windows line ends.
#include <charconv>
#include <cmath>
#include <istream>
#include <string>
#include <string_view>

namespace pdb {

// Columns first to last (counted from 1, both included), cut at the end of
// the line; empty when the line ends before first.
std::string columns(const std::string& line, std::size_t first, std::size_t last);
// Column first to the end of the line.
std::string columnsFrom(const std::string& line, std::size_t first);
std::string trimmed(std::string_view text);
// The record name (columns 1-6) is HEADER, the one record that holds the ID code.
bool isHeaderRecord(const std::string& line);

// The whole text, blanks around it aside, as a finite decimal number. A
// leading '+' is taken as stream reading takes it ("+1.000").
template <typename T>
bool readNumber(std::string_view text, T& value) {
  const std::string plain = trimmed(text);
  const char* begin = plain.data();
  const char* end = begin + plain.size();
  // from_chars knows no '+'; a sign after it ("+-1") is still refused.
  if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
  T parsed{};
  const auto [stop, error] = std::from_chars(begin, end, parsed, std::chars_format::fixed |
                                                                     std::chars_format::scientific);
  if (begin == end || error != std::errc() || stop != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// Reads a text stream line by line and counts the lines.
class LineSource {
 public:
  explicit LineSource(std::istream& in) : in_(in) {}
  // The next line without its line end (LF or CR LF); false at the end.
  bool next(std::string& line);
  // Number of the line last read, counted from 1.
  int number() const { return number_; }

 private:
  std::istream& in_;
  int number_ = 0;
};

}  // namespace pdb
