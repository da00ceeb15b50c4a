#pragma once
// Truevision TGA images: reading into memory, turning a file into a GL
// texture and writing pixels out. Files are untrusted: whatever a file
// claims is checked against what it holds before a byte is stored.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct tImageTGA {
  int channels = 0;  // bytes per pixel of data: 1, 3 or 4
  int sizeX = 0;     // width in pixels
  int sizeY = 0;     // height in pixels
  // sizeY rows of sizeX pixels in file order, each R, G, B (and A), or one
  // grey byte.
  std::vector<unsigned char> data;
};

class ImageLoader {
 public:
  // The format's own bound on either side.
  static constexpr int kAnySide = 65535;

  // Null when the file is missing, damaged, cut short, colour-mapped, of a
  // depth other than 8, 16, 24 or 32 bits, without pixels, wider or taller
  // than maxSide, or too large to be held in memory. GL-free.
  static std::unique_ptr<tImageTGA> LoadTGA(const std::string& path, int maxSide = kAnySide);

  // GL. A new texture from the file, left bound to GL_TEXTURE_2D. When the
  // file cannot be loaded, or is larger than the driver's largest texture,
  // the texture stays empty and its name is returned all the same.
  static unsigned int createTGA(const std::string& path, bool mipmaps);

  // Writes an uncompressed file (type 2 for 24 or 32 bits, else 3); pixels
  // of 3 or more bytes are turned from R, G, B into B, G, R in the caller's
  // buffer. 1 when written, 0 when the file failed to open or a write failed.
  static int tgaSave(const std::string& path, short width, short height, unsigned char bits,
                     unsigned char* pixels);
};
