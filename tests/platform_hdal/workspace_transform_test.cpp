/*
 * Checks the matrix that maps a device box onto an application box, each given as three minima and
 * then three maxima. Results are compared exactly with matrices built from a scale and a shift per
 * axis.
 */
#include <array>

#include "hdal_fixture.h"

namespace {

using Matrix = std::array<double, 16>;

Matrix transformOf(const double device[6], const double app[6], bool uniform) {
  Matrix m;
  // An element the call leaves unwritten stays -1 and fails the comparison.
  m.fill(-1.0);
  hdluGenerateHapticToAppWorkspaceTransform(device, app, uniform, m.data());
  return m;
}

// The shift sits in elements 12 to 14, the column-major layout OpenGL uses.
Matrix scaleAndShift(double sx, double sy, double sz, double tx, double ty, double tz) {
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, tx, ty, tz, 1};
}

// Needs no device: the mapping is plain geometry.
TEST(WorkspaceTransform, MapsTheDeviceBoxOntoTheApplicationBox) {
  const double falcon[6] = {-0.06, -0.06, -0.06, 0.06, 0.06, 0.06};
  const double app[6] = {-60, -60, -60, 60, 60, 90};
  // Uniform: the smallest axis ratio (1000, not z's 1250) keeps the box inside.
  EXPECT_EQ(transformOf(falcon, app, true), scaleAndShift(1000, 1000, 1000, 0, 0, 15));
  EXPECT_EQ(hdlGetError(), HDL_NO_ERROR);
  // Centres map to centres, so the z shift is (-60 + 90) / 2 = 15 with either scaling.
  EXPECT_EQ(transformOf(falcon, app, false), scaleAndShift(1000, 1000, 1250, 0, 0, 15));

  const double offCentre[6] = {0, 1, 2, 1, 3, 6};
  const double unit[6] = {0, 0, 0, 1, 1, 1};
  EXPECT_EQ(transformOf(offCentre, unit, false), scaleAndShift(1, 0.5, 0.25, 0, -0.5, -0.5));
  // The shift is target centre minus scale times device centre: in x, 0.5 - 0.25 * 0.5 = 0.375.
  EXPECT_EQ(transformOf(offCentre, unit, true), scaleAndShift(0.25, 0.25, 0.25, 0.375, 0, -0.5));
}

TEST(WorkspaceTransform, EmptyOrReversedBoxGivesTheIdentity) {
  const double good[6] = {-1, -1, -1, 1, 1, 1};
  const double flat[6] = {-1, -1, 0, 1, 1, 0};
  const double reversed[6] = {1, -1, -1, -1, 1, 1};
  const Matrix identity = scaleAndShift(1, 1, 1, 0, 0, 0);
  // A device box without extent has no finite scale, so it is refused; a flat target merely gives
  // scale 0.
  for (const auto& [device, app] : {std::pair{flat, good}, std::pair{reversed, good}, std::pair{good, reversed}}) {
    EXPECT_EQ(transformOf(device, app, true), identity);
    EXPECT_EQ(hdlGetError(), HDL_ERROR_INVALID_ARGUMENT);
  }
  EXPECT_EQ(transformOf(good, flat, false), scaleAndShift(1, 1, 0, 0, 0, 0)) << "a flat target is a projection";
}

}  // namespace
