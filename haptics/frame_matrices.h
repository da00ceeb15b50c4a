#pragma once
// The camera of the current frame, saved by the view after it set the
// camera and read by the haptic cursor drawing to place the tool in the
// window. UI thread only.
#include <cstdint>

extern double modelView[16];
extern double projection[16];
extern std::int32_t viewport[4];
