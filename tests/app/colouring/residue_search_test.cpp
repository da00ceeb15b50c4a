// "Add Residue" against a small molecule: which colouring calls reach the
// view, how many colour dialogs open, what the log and the console get.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "app/colouring/colouring_search.h"
#include "app/colouring/residue_search.h"
#include "tests/support/console_capture.h"

namespace {

// Strips blanks and tabs from both ends and keeps those inside. The early return is needed because
// substr throws std::out_of_range when it starts at npos. For " 4" both searches stop at index 1,
// so the length is 1 - 1 + 1 = 1 and the result is "4".
std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

struct Residue {
  std::string name, number, chain;
};

// Uses the stream's default six significant digits, so 200/255 reads 0.784314 and a full channel
// reads plain 1. The panel log carries more digits (0.78431374), so expected calls and expected
// log entries can't share one colour text.
std::string colourOf(Vector3d c) {
  std::ostringstream text;
  text << "(" << c.x << ", " << c.y << ", " << c.z << ")";
  return text.str();
}

// A view with the facade's colouring calls. Chain A holds residues 1 to 12,
// chain B residues 20 to 24; names repeat along the chains.
class FakeView {
 public:
  // The name follows from the number modulo 4: GLY is 1, 5, 9 and 21, THR is 2, 6, 10 and 22, CYS
  // is 3, 7, 11 and 23, ALA is 4, 8, 12, 20 and 24. Each name thus occurs in both chains, and the
  // numbers 13 to 19 are a gap that the huge range case walks through. Changing these bounds
  // changes the expected output of the cases below.
  FakeView() {
    const char* names[] = {"ALA", "GLY", "THR", "CYS"};
    for (int k = 1; k <= 12; ++k) residues_.push_back({names[k % 4], std::to_string(k), "A"});
    for (int k = 20; k <= 24; ++k) residues_.push_back({names[k % 4], std::to_string(k), "B"});
  }
  // Hands out the numbers with a leading blank, " 1" to " 24", so the search has to cope with
  // padded texts when it works out the first and last residue for a range.
  std::vector<std::string> residueNumbers() const {
    std::vector<std::string> numbers;
    for (const Residue& r : residues_) numbers.push_back(" " + r.number);
    return numbers;
  }

  // The three lookups each test one field over all residues and don't combine them. Number 12 and
  // chain B are both found, for instance, although residue 12 lies in chain A, so a case that
  // needs a residue missing from a chain can't be expressed with this fake.
  bool findResidue(const std::string& name) const { return any(&Residue::name, name); }
  bool findSeqNum(const std::string& number) const { return any(&Residue::number, number); }
  bool findChainID(const std::string& chain) const { return any(&Residue::chain, chain); }
  void addResidue(const std::string& name, Vector3d c) { log("addResidue " + name + " " + colourOf(c)); }
  // Records the number exactly as it was passed, without trimming. A part " 4" therefore shows up
  // as "addSeqNum  4" with two blanks, which is how the list case proves that parts arrive
  // untrimmed.
  void addSeqNum(const std::string& number, Vector3d c) { log("addSeqNum " + number + " " + colourOf(c)); }
  void addResChainID(const std::string& name, const std::string& chain, Vector3d c) {
    log("addResChainID " + name + " " + chain + " " + colourOf(c));
  }
  void addSeqChainID(const std::string& number, const std::string& chain, Vector3d c) {
    log("addSeqChainID " + number + " " + chain + " " + colourOf(c));
  }
  void addEntireChain(const std::string& chain, Vector3d c) { log("addEntireChain " + chain + " " + colourOf(c)); }
  void setBBColour(Vector3d c) { log("setBBColour " + colourOf(c)); }

  // Calls in the order they were made. The test compares the whole vector, so a missing, extra,
  // repeated or reordered call fails the case.
  std::vector<std::string> calls;

 private:
  // The member pointer picks the field to compare. Both sides are trimmed, so " 4" finds residue
  // 4, but the case of letters counts: "ala" matches nothing, and the lower-case entries succeed
  // only if they are upper-cased before the lookup. An empty text matches no residue, since no
  // field is empty.
  bool any(std::string Residue::*field, const std::string& text) const {
    for (const Residue& r : residues_)
      if (trimmed(r.*field) == trimmed(text)) return true;
    return false;
  }
  void log(const std::string& call) { calls.push_back(call); }
  std::vector<Residue> residues_;
};

// Answers the colour dialog from a script; a missing answer is a cancel.
class ScriptedPanel : public QZR::ColouringPanel {
 public:
  // Takes the script by value because each dialog removes an answer from it, while the test
  // parameter it comes from is const.
  explicit ScriptedPanel(std::deque<std::optional<QZR::DialogColour>> answers) : answers_(std::move(answers)) {}
  std::optional<QZR::DialogColour> chooseColour() override {
    // Counted before the script is looked at, so cancelled and unscripted dialogs count too. One
    // dialog too many doesn't stop the test but shows up as a wrong count.
    ++dialogs;
    if (answers_.empty()) return std::nullopt;
    // Copied before pop_front, which destroys the element. The copy may itself be nullopt, a
    // scripted cancel, which the caller can't tell from a script that has run out.
    const std::optional<QZR::DialogColour> answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Joins entries without a separator, which is why the expected logs of lists and ranges run
  // straight on from ")" to "Added".
  void appendToLog(const std::string& entry) override { log += entry; }

  int dialogs = 0;
  std::string log;

 private:
  std::deque<std::optional<QZR::DialogColour>> answers_;
};

// Dialog channels run from 0 to 255, while the view receives them divided by 255: 255 arrives as 1
// and 200 as 0.784314.
const QZR::DialogColour kRed{255, 0, 0};
const QZR::DialogColour kGreen{0, 255, 0};
const QZR::DialogColour kGrey{200, 200, 200};

// One search: the two typed texts and the dialog script go in, and the remaining fields are what
// must come out.
struct SearchCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string residueText;
  std::string chainText;
  // Answers in the order the dialogs open. Left empty where no dialog is expected; an unexpected
  // one would be cancelled and caught by the count.
  std::deque<std::optional<QZR::DialogColour>> answers;
  int dialogs;
  std::vector<std::string> calls;
  std::string log;
  // The complete console text, line ends included, so the order of messages between tokens and
  // colours is fixed as well.
  std::string console;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

// Empty on purpose: view, model and panel are built in the test body, so no calls, log or used-up
// answers pass from one case to the next.
class AddResidue : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AddResidue, ColoursWhatTheTextNames) {
  const SearchCase& c = GetParam();
  FakeView view;
  // The model is a template over the view type, so FakeView needs no common base class, only
  // members with the names and parameters that the model uses.
  QZR::ViewResidueColouring<FakeView> model(view);
  ScriptedPanel panel(c.answers);
  // Capture has to start before the search, and the text is read back straight after it, so that
  // only the search's own output is compared.
  testconsole::capture();
  QZR::performResidueSearch(c.residueText, c.chainText, view.residueNumbers(), model, panel);
  EXPECT_EQ(testconsole::captured(), c.console);
  EXPECT_EQ(panel.dialogs, c.dialogs);
  EXPECT_EQ(view.calls, c.calls);
  EXPECT_EQ(panel.log, c.log);
}

// Chain box left at its prompt. The cases expect this to mean "no chain given", just as the empty
// text in the number case does.
const std::string kNoChain = QZR::kChainPrompt;

// The cases fix when the colour is asked for. Without a chain, one dialog serves the whole list or
// range; with a chain, each residue found opens its own. A range without a chain asks even if
// nothing follows, so "9-5" and "abc-5" expect one dialog and no calls, while "-2147483647-1" in
// chain A expects none. Ranges are also cut to the residues present: "+0-1" searches only token 1,
// and "23-26" stops after 24. Trailing commas count as parts, so "3, 4,," reports two failed
// lookups.
INSTANTIATE_TEST_SUITE_P(
    Grammar, AddResidue,
    ::testing::Values(
        SearchCase{"nothing_typed", "", kNoChain, {}, 0, {}, "", "no res to add\n"},
        SearchCase{"prompt_left", QZR::kResiduePrompt, "a", {}, 0, {}, "", "no res to add\n"},
        SearchCase{"name_upper_cased",
                   "ala",
                   kNoChain,
                   {kRed},
                   1,
                   {"addResidue ALA (1, 0, 0)"},
                   "Added Residue: ALA Colour (R, G, B): (1, 0, 0)",
                   "R: 1 0 0\n"},
        SearchCase{"number",
                   "7",
                   "",
                   {kGrey},
                   1,
                   {"addSeqNum 7 (0.784314, 0.784314, 0.784314)"},
                   "Added Residue Seq: 7 Colour (R, G, B): (0.78431374, 0.78431374, 0.78431374)",
                   "R: 0.784314 0.784314 0.784314\n"},
        SearchCase{"unknown_residue_asks_nothing", "XYZ", kNoChain, {}, 0, {}, "", "couldnt find res seq number..\n"},
        SearchCase{"cancelled_dialog_gives_black",
                   "gly",
                   kNoChain,
                   {std::nullopt},
                   1,
                   {"addResidue GLY (0, 0, 0)"},
                   "Added Residue: GLY Colour (R, G, B): (0, 0, 0)",
                   "R: 0 0 0\n"},
        SearchCase{"two_characters_are_no_chain",
                   "thr",
                   "AB",
                   {kRed},
                   1,
                   {"addResidue THR (1, 0, 0)"},
                   "Added Residue: THR Colour (R, G, B): (1, 0, 0)",
                   "R: 1 0 0\n"},
        SearchCase{"number_in_chain",
                   "12",
                   "a",
                   {kGreen},
                   1,
                   {"addSeqChainID 12 A (0, 1, 0)"},
                   "Added Residue Seq: 12 Chain: A Colour (R, G, B): (0, 1, 0)",
                   "R: 0 1 0\n"},
        SearchCase{"name_in_chain",
                   "cys",
                   "b",
                   {kRed},
                   1,
                   {"addResChainID CYS B (1, 0, 0)"},
                   "Added Residue: CYS Chain: B Colour (R, G, B): (1, 0, 0)",
                   "R: 1 0 0\n"},
        SearchCase{"unknown_chain", "ala", "Q", {}, 0, {}, "", "couldnt find chain ID..\n"},
        SearchCase{"whole_backbone_with_the_chain_prompt",
                   "*",
                   kNoChain,
                   {kRed},
                   1,
                   {"setBBColour (1, 0, 0)"},
                   "Added Entire Backbone:  Colour (R, G, B): (1, 0, 0)",
                   "R: 1 0 0\n"},
        SearchCase{"whole_chain",
                   "*",
                   "b",
                   {kGreen},
                   1,
                   {"addEntireChain B (0, 1, 0)"},
                   "Added Entire Chain: B Colour (R, G, B): (0, 1, 0)",
                   "R: 0 1 0\n"},
        SearchCase{"whole_unknown_chain", "*", "z", {}, 0, {}, "", "couldnt find chain ID..\n"},
        SearchCase{"list_one_colour",
                   "ALA,gly",
                   kNoChain,
                   {kRed},
                   1,
                   {"addResidue ALA (1, 0, 0)", "addResidue GLY (1, 0, 0)"},
                   "Added Residue: ALA Colour (R, G, B): (1, 0, 0)Added Residue: GLY Colour (R, G, B): (1, 0, 0)",
                   "R: 1 0 0\n"},
        // Parts are not trimmed; the model trims what it compares.
        SearchCase{"list_parts_untrimmed_and_empty",
                   "3, 4,,",
                   kNoChain,
                   {kRed},
                   1,
                   {"addSeqNum 3 (1, 0, 0)", "addSeqNum  4 (1, 0, 0)"},
                   "Added Residue Seq: 3 Colour (R, G, B): (1, 0, 0)Added Residue Seq:  4 Colour (R, G, B): (1, 0, 0)",
                   "R: 1 0 0\ncouldnt find res seq number..\ncouldnt find res seq number..\n"},
        SearchCase{"list_in_chain_asks_per_residue_found",
                   "ala,xyz,21",
                   "B",
                   {kRed, kGreen},
                   2,
                   {"addResChainID ALA B (1, 0, 0)", "addSeqChainID 21 B (0, 1, 0)"},
                   "Added Residue: ALA Chain: B Colour (R, G, B): (1, 0, 0)"
                   "Added Residue Seq: 21 Chain: B Colour (R, G, B): (0, 1, 0)",
                   "R: 1 0 0\ncouldnt find chain ID..\nR: 0 1 0\n"},
        SearchCase{"list_with_range_does_nothing", "1,2-5", kNoChain, {}, 0, {}, "", ""},
        SearchCase{"range",
                   "5-7",
                   kNoChain,
                   {kRed},
                   1,
                   {"addSeqNum 5 (1, 0, 0)", "addSeqNum 6 (1, 0, 0)", "addSeqNum 7 (1, 0, 0)"},
                   "Added Residue Seq: 5 Colour (R, G, B): (1, 0, 0)Added Residue Seq: 6 Colour (R, G, B): (1, 0, 0)"
                   "Added Residue Seq: 7 Colour (R, G, B): (1, 0, 0)",
                   "The String* as a float is: 5 , 7\nR: 1 0 0\nmulti search token: 5\nmulti search token: 6\n"
                   "multi search token: 7\n"},
        SearchCase{"backward_range_asks_and_searches_nothing", "9-5", kNoChain, {kRed}, 1, {}, "",
                   "The String* as a float is: 9 , 5\nR: 1 0 0\n"},
        SearchCase{"range_blanks_sign_and_third_part",
                   " 11 - +12 -30",
                   kNoChain,
                   {kRed},
                   1,
                   {"addSeqNum 11 (1, 0, 0)", "addSeqNum 12 (1, 0, 0)"},
                   "Added Residue Seq: 11 Colour (R, G, B): (1, 0, 0)Added Residue Seq: 12 Colour (R, G, B): (1, 0, 0)",
                   "The String* as a float is: 11 , 12\nR: 1 0 0\nmulti search token: 11\nmulti search token: 12\n"},
        SearchCase{"range_in_chain_asks_per_residue_found",
                   "23-26",
                   "b",
                   {kRed, kGreen},
                   2,
                   {"addSeqChainID 23 B (1, 0, 0)", "addSeqChainID 24 B (0, 1, 0)"},
                   "Added Residue Seq: 23 Chain: B Colour (R, G, B): (1, 0, 0)"
                   "Added Residue Seq: 24 Chain: B Colour (R, G, B): (0, 1, 0)",
                   "The String* as a float is: 23 , 26\nmulti search token: 23\nR: 1 0 0\n"
                   "multi search token: 24\nR: 0 1 0\n"},
        // Numbers between the residues present are still searched; the
        // range stops at the last residue, 24, instead of running to 10^8.
        SearchCase{"huge_range_stops_at_the_last_residue",
                   "12-99999999",
                   kNoChain,
                   {kRed},
                   1,
                   {"addSeqNum 12 (1, 0, 0)", "addSeqNum 20 (1, 0, 0)", "addSeqNum 21 (1, 0, 0)",
                    "addSeqNum 22 (1, 0, 0)", "addSeqNum 23 (1, 0, 0)", "addSeqNum 24 (1, 0, 0)"},
                   "Added Residue Seq: 12 Colour (R, G, B): (1, 0, 0)Added Residue Seq: 20 Colour (R, G, B): (1, 0, 0)"
                   "Added Residue Seq: 21 Colour (R, G, B): (1, 0, 0)Added Residue Seq: 22 Colour (R, G, B): (1, 0, 0)"
                   "Added Residue Seq: 23 Colour (R, G, B): (1, 0, 0)Added Residue Seq: 24 Colour (R, G, B): (1, 0, 0)",
                   "The String* as a float is: 12 , 99999999\nR: 1 0 0\nmulti search token: 12\n"
                   "multi search token: 13\ncouldnt find res seq number..\nmulti search token: 14\n"
                   "couldnt find res seq number..\nmulti search token: 15\ncouldnt find res seq number..\n"
                   "multi search token: 16\ncouldnt find res seq number..\nmulti search token: 17\n"
                   "couldnt find res seq number..\nmulti search token: 18\ncouldnt find res seq number..\n"
                   "multi search token: 19\ncouldnt find res seq number..\nmulti search token: 20\n"
                   "multi search token: 21\nmulti search token: 22\nmulti search token: 23\n"
                   "multi search token: 24\n"},
        SearchCase{"leading_minus_leaves_the_first_bound_empty",
                   "-2147483647-1",
                   "A",
                   {},
                   0,
                   {},
                   "",
                   "The String* is not formatted as a float.\n"},
        SearchCase{"range_reaching_the_first_residue_from_below",
                   "+0-1",
                   "A",
                   {kRed},
                   1,
                   {"addSeqChainID 1 A (1, 0, 0)"},
                   "Added Residue Seq: 1 Chain: A Colour (R, G, B): (1, 0, 0)",
                   "The String* as a float is: 0 , 1\nmulti search token: 1\nR: 1 0 0\n"},
        SearchCase{"range_bound_not_a_number", "abc-5", kNoChain, {kRed}, 1, {}, "",
                   "The String* is not formatted as a float.\nR: 1 0 0\n"},
        SearchCase{"range_bound_overflows_before_the_second_is_read", "3-99999999999", kNoChain, {kRed}, 1, {}, "",
                   "The conversion from String*-to-float overflowed.\nR: 1 0 0\n"},
        SearchCase{"range_without_end", "5-", kNoChain, {kRed}, 1, {}, "",
                   "The String* is not formatted as a float.\nR: 1 0 0\n"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
