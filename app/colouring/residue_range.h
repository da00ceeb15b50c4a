#pragma once
// The bounds of a residue range ("5-9") and the residue numbers it can
// reach. The bounds are read as whole numbers, blanks around them and a
// leading sign allowed; the first part that does not read stops the reading,
// and it and the part after it stay 0. A range runs only over the residue
// numbers the molecule has, so "1-99999999" searches as far as the last
// residue and no further.
#include <optional>
#include <string>
#include <vector>

namespace QZR {

struct ResidueRange {
  int first = 0;
  int last = 0;
  std::string consoleLine;  // what the reading reports
};

// From the first two parts; parts after the second are ignored. Nothing
// with fewer than two parts.
std::optional<ResidueRange> readResidueRange(const std::vector<std::string>& parts);

// The smallest and largest of the residue numbers that read as whole
// numbers; nothing when none does.
struct ResidueNumberSpan {
  int lowest = 0;
  int highest = 0;
};
std::optional<ResidueNumberSpan> residueNumberSpan(const std::vector<std::string>& residueNumbers);

}  // namespace QZR
