/*
 * Checks the colour and radius tables, which are looked up by element name. Colours are plain byte
 * fractions, whereas each checked radius is the element's own plus the static probe radius at the
 * moment the table is built.
 */
#include "molecule/data_tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "molecule/super_atom.h"

namespace {

TEST(DataTables, ColoursAreTheTabledBytesOver255) {
  const auto colours = DataTables().getColourList();
  EXPECT_EQ(colours.size(), 15u);
  EXPECT_EQ(colours.at("N"), (std::vector<float>{143 / 255.0f, 143 / 255.0f, 1.0f}));
  EXPECT_EQ(colours.at("S"), (std::vector<float>{1.0f, 200 / 255.0f, 50 / 255.0f}));
  EXPECT_EQ(colours.at("UNKNOWN"), (std::vector<float>{1.0f, 20 / 255.0f, 147 / 255.0f}));
  EXPECT_EQ(colours.at("CA"), (std::vector<float>{128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));
}

// An element may be in one table and not in the other, so a caller cannot take a hit in one as
// proof for both.
TEST(DataTables, KeysAreCaseSensitiveAndTheTwoTablesDiffer) {
  const DataTables tables;
  const auto colours = tables.getColourList();
  const auto radii = tables.getVDWRadii();
  EXPECT_EQ(radii.size(), 39u);
  EXPECT_FALSE(colours.contains("Fe"));
  EXPECT_FALSE(radii.contains("Fe"));
  EXPECT_TRUE(radii.contains("SE"));
  EXPECT_FALSE(colours.contains("SE"));
  EXPECT_TRUE(colours.contains("CA"));
  EXPECT_FALSE(radii.contains("CA"));
}

TEST(DataTables, RadiiCarryTheProbeRadiusInForceWhenBuilt) {
  const float saved = SuperAtom::origHapticRadius;
  ASSERT_EQ(saved, 15.2f);
  const auto radii = DataTables().getVDWRadii();
  // 32.2 is 15.2 for the probe and 17 for carbon.
  EXPECT_EQ(radii.at("C"), 32.2f);
  EXPECT_EQ(radii.at("H"), 27.2f);
  // The sum is formed in double and rounded to float once. Adding floats could differ in the last
  // bit, which this exact comparison would notice.
  EXPECT_EQ(radii.at("TE"), static_cast<float>(15.2f + static_cast<double>(std::nextafter(20.6f, 0.0f))));

  SuperAtom::origHapticRadius = 20.0f;
  const auto larger = DataTables().getVDWRadii();
  // Restored before the checks, so that a failing one cannot leave the changed radius behind.
  SuperAtom::origHapticRadius = saved;
  EXPECT_EQ(larger.at("C"), 37.0f);
  EXPECT_EQ(larger.at("ZN"), static_cast<float>(20.0 + static_cast<double>(13.9f)));
  EXPECT_EQ(radii.at("C"), 32.2f) << "tables built earlier keep their values";
}

}  // namespace
