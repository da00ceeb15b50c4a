#include <gtest/gtest.h>

#include "glyphs/atom_glyphs.h"

namespace {

struct HsvCase {
  int h, s, v;
  int r, g, b;
};

TEST(HSVtoRGB, SectorsEdgesAndGreyFollowTheIntegerFormulas) {
  const HsvCase cases[] = {
      // the six sectors at their starts
      {0, 255, 200, 200, 0, 0},
      {60, 255, 200, 200, 200, 0},
      {120, 255, 200, 0, 200, 0},
      {180, 255, 200, 0, 200, 200},
      {240, 255, 200, 0, 0, 200},
      {300, 255, 200, 200, 0, 200},
      // inside sectors, where the truncations show
      {30, 255, 200, 200, 100, 0},
      {90, 255, 200, 101, 200, 0},
      {59, 255, 200, 200, 196, 0},
      {359, 255, 200, 200, 0, 5},
      // past the last sector and below the first the formulas carry on
      {360, 255, 200, 200, 0, 200},
      {-60, 255, 200, 200, 0, 200},
      // full value, no saturation, no value
      {0, 255, 255, 255, 0, 0},
      {123, 0, 77, 77, 77, 77},
      {200, 255, 0, 0, 0, 0},
  };
  for (const HsvCase& c : cases) {
    int r = -1, g = -1, b = -1;
    AtomGlyphs::HSVtoRGB(&r, &g, &b, c.h, c.s, c.v);
    EXPECT_EQ(r, c.r) << "h " << c.h << " s " << c.s << " v " << c.v;
    EXPECT_EQ(g, c.g) << "h " << c.h << " s " << c.s << " v " << c.v;
    EXPECT_EQ(b, c.b) << "h " << c.h << " s " << c.s << " v " << c.v;
  }
}

}  // namespace
