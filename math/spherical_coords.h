#pragma once

// A direction and distance in spherical form: polar angle from +z, azimuth
// in the x-y plane, both in radians.
struct SphericalCoords {
  float r = 0.0f;
  float polarAngle = 0.0f;
  float azimuth = 0.0f;
};
