/*
 * Checks a tokenizer that cuts its text from the front, and a helper that reads a number from a
 * string. Runs of the delimiter are collapsed when the tokenizer is built, so ordinary splitting
 * yields no empty tokens. Each token taken shortens the remaining text, and the count covers only
 * what is left.
 */
#include "molecule/string_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> allTokens(StringTokenizer& tokenizer) {
  std::vector<std::string> tokens;
  while (tokenizer.hasMoreTokens()) tokens.push_back(tokenizer.nextToken());
  return tokens;
}

struct SplitCase {
  std::string text;
  std::string delimiter;
  std::vector<std::string> tokens;
};

class StringTokenizerSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(StringTokenizerSplit, HandsOutTokensAndCountsThemFirst) {
  const SplitCase& c = GetParam();
  StringTokenizer tokenizer(c.text, c.delimiter);
  // Counting must not use up tokens, as the same tokenizer hands them all out next.
  EXPECT_EQ(tokenizer.countTokens(), static_cast<int>(c.tokens.size()));
  EXPECT_EQ(allTokens(tokenizer), c.tokens);
  EXPECT_EQ(tokenizer.countTokens(), 0);
}

// An empty delimiter gives no tokens at all rather than the whole text. Blanks beside a delimiter
// stay in the token, as in " b".
INSTANTIATE_TEST_SUITE_P(
    Cases, StringTokenizerSplit,
    testing::Values(SplitCase{"a,,b,", ",", {"a", "b"}}, SplitCase{",a", ",", {"a"}},
                    SplitCase{",,,", ",", {}}, SplitCase{"", ",", {}}, SplitCase{"a,b", "", {}},
                    SplitCase{"a::::b", "::", {"a", "b"}},
                    // A delimiter run of odd length leaves a partial delimiter inside.
                    SplitCase{"a:::b", "::", {"a", ":b"}},
                    SplitCase{"a, b", ",", {"a", " b"}}, SplitCase{"abc", ",", {"abc"}}));

TEST(StringTokenizer, NextTokenAfterTheLastIsEmptyEveryTime) {
  StringTokenizer tokenizer("x", ",");
  EXPECT_EQ(tokenizer.nextToken(), "x");
  // An empty result marks the end, so hasMoreTokens() is the way to tell when to stop.
  EXPECT_EQ(tokenizer.nextToken(), "");
  EXPECT_EQ(tokenizer.nextToken(), "");
  EXPECT_FALSE(tokenizer.hasMoreTokens());
}

TEST(StringTokenizer, OtherDelimiterSplitsOnceWithoutRenormalising) {
  StringTokenizer tokenizer("a;b,,c;d", ",");
  EXPECT_EQ(tokenizer.remainingString(), "a;b,c;d");
  // The delimiter passed here holds for this call only. It leaves "b,c;d", and the next call cuts
  // at the comma again, so the second semicolon stays inside "c;d".
  EXPECT_EQ(tokenizer.nextToken(";"), "a");
  EXPECT_EQ(tokenizer.nextToken(), "b");
  EXPECT_EQ(tokenizer.nextToken(), "c;d");
}

TEST(StringTokenizer, NumericTokensFollowTheCLibrary) {
  StringTokenizer tokenizer("12x x  7 2.5e1", " ");
  EXPECT_EQ(tokenizer.nextIntToken(), 12);
  // Text without a leading number gives 0, which the caller cannot tell from a real zero.
  EXPECT_EQ(tokenizer.nextIntToken(), 0);
  EXPECT_EQ(tokenizer.nextIntToken(), 7);
  EXPECT_DOUBLE_EQ(tokenizer.nextFloatToken(), 25.0);
}

TEST(StringTokenizer, FilterRemovesEveryOccurrence) {
  StringTokenizer tokenizer("1-2-3 --a-- b", " ");
  EXPECT_EQ(tokenizer.filterNextToken("-"), "123");
  EXPECT_EQ(tokenizer.filterNextToken("-"), "a");
  // An empty filter removes nothing.
  EXPECT_EQ(tokenizer.filterNextToken(""), "b");
}

TEST(FromString, ReadsTheLeadingNumberOnly) {
  float value = 0.0f;
  // Success means only that the text starts with a number: "1.5abc" passes, so a caller that needs
  // the whole text to be numeric must check the rest itself.
  EXPECT_TRUE(from_string<float>(value, "1.5abc", std::dec));
  EXPECT_EQ(value, 1.5f);
  EXPECT_TRUE(from_string<float>(value, "  -2", std::dec));
  EXPECT_EQ(value, -2.0f);
  EXPECT_FALSE(from_string<float>(value, "abc", std::dec));
  EXPECT_FALSE(from_string<float>(value, "", std::dec));
}

}  // namespace
