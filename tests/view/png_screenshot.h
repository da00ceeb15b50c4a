#pragma once
// Saves the colour buffer of the current GL framebuffer as a PNG file, so
// that a picture a test checked can be looked at afterwards.
#include <string>

namespace testgl {

// The lower-left width x height pixels, written top row first; false when
// the file could not be written.
bool saveScreenshot(const std::string& path, int width, int height);

}  // namespace testgl
