/*
 * Checks which PDB atom lines become network nodes, and that an atom given at several alternate
 * locations counts once. The kind depends on the line alone, while the repeat check remembers
 * earlier lines, so there the order of calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "molecule/network_node_rule.h"

namespace {

// An ATOM line with the given atom name (columns 13-16), alternate location
// and residue number.
std::string atomLine(const std::string& name, char altLoc = ' ', const std::string& resSeq = "  12") {
  // The prefix fills columns 1 to 12, so the name must be exactly four characters or all later
  // columns shift.
  std::string line = "ATOM      1 " + name + altLoc + "ALA A" + resSeq +
                     "       1.000   2.000   3.000  1.00 10.00           C  ";
  return line;
}

TEST(NetworkNodeRule, CAlphaAndPhosphorusByTheirNameColumns) {
  struct Case {
    std::string line;
    NetworkNodeKind kind;
  } cases[] = {
      {atomLine(" CA "), NetworkNodeKind::CAlpha},
      {atomLine("CA  "), NetworkNodeKind::None},  // calcium
      {atomLine(" CB "), NetworkNodeKind::None},
      {atomLine(" P  "), NetworkNodeKind::Phosphorus},
      {atomLine("  P "), NetworkNodeKind::Phosphorus},
      {atomLine(" OP1"), NetworkNodeKind::None},
      {"ATOM      1  C", NetworkNodeKind::None},
      {"", NetworkNodeKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(networkNodeKind(c.line), c.kind) << '"' << c.line << '"';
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
