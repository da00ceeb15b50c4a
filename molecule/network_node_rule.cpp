/*
 * Classifies PDB lines by fixed columns and filters alternate locations; AlternateLocations
 * remembers atoms between calls, so each pass over the lines needs a fresh object.
 */
#include "molecule/network_node_rule.h"

#include <boost/algorithm/string/trim.hpp>

namespace {

// Columns first to last (from 1), cut at the end of the line.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

}  // namespace

NetworkNodeKind networkNodeKind(const std::string& line) {
  const std::string name = columns(line, 14, 15);
  if (name == "CA") return NetworkNodeKind::CAlpha;
  if (boost::algorithm::trim_copy(name) == "P") return NetworkNodeKind::Phosphorus;
  return NetworkNodeKind::None;
}

bool AlternateLocations::isRepeat(const std::string& line) {
  // Lines without an indicator are not recorded, so they neither count as repeats nor cause one.
  if (line.size() < 17 || line[16] == ' ') return false;
  return !atomsMet_.insert(columns(line, 22, 27) + columns(line, 13, 16)).second;
}
