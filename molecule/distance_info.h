#pragma once

// A neighbour found by a distance search.
struct DistanceInfo {
  float distance = 0.0f;  // squared, in scene units squared
  int atomIndex = 0;
};
