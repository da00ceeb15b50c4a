#include <gtest/gtest.h>

#include <string>

#include "molecule/network_node_rule.h"

namespace {

// An ATOM line with the given atom name (columns 13-16), alternate location
// and residue number; or another record and residue.
std::string atomLine(const std::string& name, char altLoc = ' ', const std::string& resSeq = "  12",
                     const std::string& record = "ATOM  ", const std::string& residue = "ALA") {
  std::string line = record + "    1 " + name + altLoc + residue + " A" + resSeq +
                     "       1.000   2.000   3.000  1.00 10.00           C  ";
  return line;
}

std::string hetatm(const std::string& name, const std::string& residue) {
  return atomLine(name, ' ', "  12", "HETATM", residue);
}

// Names written from column 13 ("CA  ", as several simulation packages do)
// count in ATOM records of amino acids and nucleotides, and are told apart
// as misaligned; HETATM records keep the column rule that tells a calcium
// ion from a C-alpha.
TEST(NetworkNodeRule, CAlphaAndPhosphorusByTheirNameColumns) {
  using K = NetworkNodeKind;
  struct Case {
    std::string line;
    NetworkNodeKind kind;
    bool misaligned;
  } cases[] = {
      {atomLine(" CA "), K::CAlpha, false},
      {atomLine("CA  "), K::CAlpha, true},
      {atomLine("CA  ", ' ', "  12", "ATOM  ", "GLY"), K::CAlpha, true},
      {atomLine("CA  ", ' ', "  12", "ATOM  ", " CA"), K::None, false},  // calcium as a residue of its own
      {atomLine("CA  ", ' ', "  12", "ATOM  ", "HOH"), K::None, false},
      {hetatm("CA  ", " CA"), K::None, false},  // calcium
      {hetatm("CA  ", "ALA"), K::None, false},
      {hetatm(" CA ", "MSE"), K::CAlpha, false},
      {atomLine(" CB "), K::None, false},
      {atomLine(" P  "), K::Phosphorus, false},
      {atomLine("  P "), K::Phosphorus, false},
      {atomLine("P   ", ' ', "  12", "ATOM  ", " DA"), K::Phosphorus, true},
      {atomLine("P   ", ' ', "  12", "ATOM  ", "  U"), K::Phosphorus, true},
      {atomLine("P   "), K::None, false},  // not a nucleotide
      {hetatm("P   ", " DA"), K::None, false},
      {atomLine(" OP1"), K::None, false},
      {"ATOM      1  C", K::None, false},
      {"", K::None, false},
  };
  for (const Case& c : cases) {
    const NetworkNodeName name = networkNodeName(c.line);
    EXPECT_EQ(name.kind, c.kind) << '"' << c.line << '"';
    EXPECT_EQ(name.misaligned, c.misaligned) << '"' << c.line << '"';
  }
}

TEST(NetworkNodeRule, OnlyTheFirstAlternateLocationOfAnAtomCounts) {
  AlternateLocations locations;
  EXPECT_FALSE(locations.isRepeat(atomLine(" CA ", 'A')));
  EXPECT_TRUE(locations.isRepeat(atomLine(" CA ", 'B')));
  // The first location seen wins, whatever its letter, so a 'B' is no repeat when this atom had no
  // 'A' before it.
  EXPECT_FALSE(locations.isRepeat(atomLine(" CB ", 'B')));  // another atom
  EXPECT_FALSE(locations.isRepeat(atomLine(" CA ", 'A', "  13")));  // another residue
  EXPECT_FALSE(locations.isRepeat(atomLine(" CA ")));  // no indicator
  EXPECT_FALSE(locations.isRepeat(atomLine(" CA ")));
}

}  // namespace
