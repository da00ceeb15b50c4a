/*
 * Carries out what the residue box and the chain box ask for as colouring calls on the model. The
 * two texts are parsed into one form, and the switch at the end hands its parts to a Search made
 * for that single request. Search looks a token up in the model before colouring it, then appends
 * to the panel's log what was added; a failed lookup goes to the console only. Lists and ranges
 * without a chain ask for one colour before any lookup, while the other colouring forms, apart
 * from the whole backbone, ask only after a successful lookup.
 */
#include "app/colouring/colouring_search.h"

#include <algorithm>
#include <charconv>

#include "app/colouring/residue_range.h"
#include "app/colouring/residue_search.h"
#include "platform/console/console.h"

namespace QZR {
namespace {

// The shortest text that reads back as the same float, as the log shows it.
std::string floatText(float value) {
  char text[32];
  // to_chars writes no terminating null, so the string is cut at end.ptr. A channel of 128 shows
  // as 0.5019608 and a full one as 1.
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

std::string colourText(const Vector3d& colour) {
  return " Colour (R, G, B): (" + floatText(colour.x) + ", " + floatText(colour.y) + ", " + floatText(colour.z) + ")";
}

// Keeps references only, so it must not outlive the model and panel it was made with.
class Search {
 public:
  Search(ResidueColouring& model, ColouringPanel& panel) : model_(model), panel_(panel) {}

  // A cancelled dialog gives black, which is applied like any colour.
  Vector3d askColour() {
    const DialogColour chosen = panel_.chooseColour().value_or(DialogColour{});
    // Dividing by 255.0 keeps the fraction, where an integer division would turn every channel
    // below 255 into 0. So 255 becomes 1 and 51 becomes 0.2.
    const Vector3d colour(static_cast<float>(chosen.red / 255.0), static_cast<float>(chosen.green / 255.0),
                          static_cast<float>(chosen.blue / 255.0));
    console::line() << "R: " << colour.x << " " << colour.y << " " << colour.z;
    return colour;
  }

  void wholeChain(const std::string& chain) {
    // Looked up before the dialog, so an unknown chain never makes the user choose a colour.
    if (!model_.findChainID(chain)) {
      console::line() << "couldnt find chain ID..";
      return;
    }
    const Vector3d colour = askColour();
    model_.addEntireChain(chain, colour);
    panel_.appendToLog("Added Entire Chain: " + chain + colourText(colour));
  }

  void wholeBackbone() {
    const Vector3d colour = askColour();
    model_.setBBColour(colour);
    panel_.appendToLog("Added Entire Backbone: " + colourText(colour));
  }

  // A token that is both a residue name and a number is taken as a name.
  // Without a colour given, the colour is asked once the residue is found.
  void residue(const std::string& token, const Vector3d* given) {
    if (model_.findResidue(token)) {
      // A list or range passes its shared colour by pointer; null means this residue has a dialog
      // of its own.
      const Vector3d colour = given != nullptr ? *given : askColour();
      model_.addResidue(token, colour);
      panel_.appendToLog("Added Residue: " + token + colourText(colour));
    } else if (model_.findSeqNum(token)) {
      const Vector3d colour = given != nullptr ? *given : askColour();
      model_.addSeqNum(token, colour);
      panel_.appendToLog("Added Residue Seq: " + token + colourText(colour));
    } else {
      console::line() << "couldnt find res seq number..";
    }
  }

  // One colour dialog for every residue found.
  void residueInChain(const std::string& token, const std::string& chain) {
    // The chain and the token are looked up separately, and only the add call receives both. The
    // chain result is kept because the name test and the number test both need it.
    const bool chainFound = model_.findChainID(chain);
    if (chainFound && model_.findResidue(token)) {
      const Vector3d colour = askColour();
      model_.addResChainID(token, chain, colour);
      panel_.appendToLog("Added Residue: " + token + " Chain: " + chain + colourText(colour));
    } else if (chainFound && model_.findSeqNum(token)) {
      const Vector3d colour = askColour();
      model_.addSeqChainID(token, chain, colour);
      panel_.appendToLog("Added Residue Seq: " + token + " Chain: " + chain + colourText(colour));
    } else {
      console::line() << "couldnt find chain ID..";
    }
  }

 private:
  ResidueColouring& model_;
  ColouringPanel& panel_;
};

// Every residue number k from the range's first to its last bound that lies
// within the numbers the molecule has, in order.
template <typename Visit>
void forEachNumber(const ResidueRange& range, const std::vector<std::string>& residueNumbers, Visit visit) {
  const std::optional<ResidueNumberSpan> span = residueNumberSpan(residueNumbers);
  if (!span) return;
  // Cutting to the molecule's span bounds the loop: "1-99999999" with residues 5 to 120 visits 5
  // to 120. Numbers missing inside the span are visited too and fail in the lookup. A range such
  // as "9-5" leaves first above last and visits nothing.
  const int first = std::max(range.first, span->lowest);
  const int last = std::min(range.last, span->highest);
  // The counter is wider than int because last may be the largest int, and stepping an int past it
  // would overflow.
  for (long long k = first; k <= last; ++k) {
    console::line() << "multi search token: " << k;
    visit(std::to_string(k));
  }
}

}  // namespace

void performResidueSearch(const std::string& residueText, const std::string& chainText,
                          const std::vector<std::string>& residueNumbers, ResidueColouring& model,
                          ColouringPanel& panel) {
  const ResidueSearch search = parseResidueSearch(residueText, chainText);
  Search run(model, panel);
  switch (search.form) {
    case ResidueSearchForm::NoResidue:
      console::line() << "no res to add";
      return;
    case ResidueSearchForm::WholeChain:
      run.wholeChain(search.chain);
      return;
    case ResidueSearchForm::WholeBackbone:
      run.wholeBackbone();
      return;
    case ResidueSearchForm::Residue:
      // The parser stores exactly one part for the two single-residue forms, so front() has an
      // element.
      run.residue(search.parts.front(), nullptr);
      return;
    case ResidueSearchForm::ResidueInChain:
      run.residueInChain(search.parts.front(), search.chain);
      return;
    case ResidueSearchForm::List: {
      // Asked once before the loop, so the dialog opens even if no part of the list is found
      // later.
      const Vector3d colour = run.askColour();
      for (const std::string& part : search.parts) run.residue(part, &colour);
      return;
    }
    case ResidueSearchForm::ListInChain:
      for (const std::string& part : search.parts) run.residueInChain(part, search.chain);
      return;
    case ResidueSearchForm::Range:
    case ResidueSearchForm::RangeInChain: {
      const std::optional<ResidueRange> range = readResidueRange(search.parts);
      if (!range) return;
      // A bound that did not read still gives a range, with that bound and any after it at 0.
      // "5-x" thus reports the failure here and then runs from 5 to 0, which visits nothing.
      console::line() << range->consoleLine;
      if (search.form == ResidueSearchForm::RangeInChain) {
        forEachNumber(*range, residueNumbers, [&](const std::string& k) { run.residueInChain(k, search.chain); });
        return;
      }
      const Vector3d colour = run.askColour();
      // The lambda may hold references to locals because forEachNumber calls it only before
      // returning.
      forEachNumber(*range, residueNumbers, [&](const std::string& k) { run.residue(k, &colour); });
      return;
    }
    case ResidueSearchForm::ListWithRange:
      return;
  }
}

}  // namespace QZR
