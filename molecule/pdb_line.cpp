/*
 * Cuts PDB lines by column and hands out stream lines with their count; columnsFrom and
 * isHeaderRecord rely on the bounds check in columns.
 */
#include "molecule/pdb_line.h"

#include <boost/algorithm/string/trim.hpp>

namespace pdb {

std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  // Column 0 would wrap first - 1 to a huge offset, on which substr throws.
  if (first == 0 || first > line.size() || last < first) return {};
  return line.substr(first - 1, last - first + 1);
}

std::string columnsFrom(const std::string& line, std::size_t first) {
  return columns(line, first, line.size());
}

std::string trimmed(std::string_view text) {
  return boost::algorithm::trim_copy(std::string(text));
}

bool isHeaderRecord(const std::string& line) { return trimmed(columns(line, 1, 6)) == "HEADER"; }

bool LineSource::next(std::string& line) {
  if (!std::getline(in_, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++number_;
  return true;
}

}  // namespace pdb
