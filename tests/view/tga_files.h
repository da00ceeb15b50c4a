#pragma once
// TGA files made byte by byte for the loader tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The cases name only the header fields they set; GCC 12 warns about every
// designated initialiser that leaves the rest to their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tgatest {

using Bytes = std::vector<std::uint8_t>;

struct TgaFile {
  std::uint8_t imageType = 2;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t bits = 24;
  bool topLeftOrigin = false;
  Bytes id;
  std::uint8_t colourMapType = 0;
  std::uint16_t colourMapLength = 0;
  std::uint8_t colourMapEntryBits = 0;
  Bytes body;  // colour map (if any) and pixel data as they follow the header

  Bytes bytes() const;
};

// Writes the bytes into a fresh file under the test's temporary folder.
std::filesystem::path writeFile(const std::string& name, const Bytes& bytes);

}  // namespace tgatest
