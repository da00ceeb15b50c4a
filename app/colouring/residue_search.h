#pragma once
// The search grammar of the colouring panel's "Add Residue": what the
// residue box and the chain box ask for. The first matching form decides:
//
//   text empty or the prompt    nothing ("no res to add")
//   "*"                         the whole chain, or without chain the backbone
//   no "-" and no ","           one residue by name or number
//   "," (and no "-")            a list: every part on its own, untrimmed
//   "-" (and no ",")            a range of residue numbers
//   both "," and "-"            nothing
//
// A chain is given when the chain box holds exactly one character; its
// prompt counts as none. Names, numbers and the chain are upper-cased.
#include <string>
#include <vector>

namespace QZR {

inline constexpr const char* kResiduePrompt = "Enter Residue ID";
inline constexpr const char* kChainPrompt = "Enter Chain ID";

enum class ResidueSearchForm {
  NoResidue,
  WholeChain,
  WholeBackbone,
  Residue,
  ResidueInChain,
  List,
  ListInChain,
  Range,
  RangeInChain,
  ListWithRange,
};

struct ResidueSearch {
  ResidueSearchForm form = ResidueSearchForm::NoResidue;
  std::string chain;               // empty when no chain is given
  std::vector<std::string> parts;  // the residue, or the parts at "," or "-"
};

// Both texts as the boxes hold them, in 8 bits (Latin-1).
ResidueSearch parseResidueSearch(const std::string& residueText, const std::string& chainText);

}  // namespace QZR
