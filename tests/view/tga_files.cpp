/*
 * Serialises a TGA description into raw bytes and stores such byte vectors as files. The fields
 * are written as given, with no check that they agree with the body, which is what lets tests
 * build damaged files.
 */
#include "tga_files.h"

#include <fstream>

namespace tgatest {

Bytes TgaFile::bytes() const {
  // Header words are stored low byte first: a width of 300 (0x012C) becomes 0x2C, 0x01.
  const auto low = [](std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto high = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
  Bytes out = {static_cast<std::uint8_t>(id.size()),
               colourMapType,
               imageType,
               0,
               0,
               low(colourMapLength),
               high(colourMapLength),
               colourMapEntryBits,
               0,
               0,
               0,
               0,
               low(width),
               high(width),
               low(height),
               high(height),
               bits,
               static_cast<std::uint8_t>(topLeftOrigin ? 0x20 : 0)};
  // The id field sits between the 18-byte header and the body; its length went into the first
  // header byte.
  out.insert(out.end(), id.begin(), id.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::filesystem::path writeFile(const std::string& name, const Bytes& bytes) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvane_tga_tests";
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / name;
  // The temporary stream closes here, so the file is complete when the caller opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

}  // namespace tgatest
