/*
 * Loads TGA files into GL textures and checks the result by asking GL about the texture left bound
 * to GL_TEXTURE_2D. The fixture's helpers read that binding, so each check refers to the latest
 * createTGA() call. Covered are filters, stored format, pixel bytes, mipmap levels and the state
 * left after a failed load.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "gl_context.h"
#include "tga_files.h"
#include "view/image_loader.h"

namespace {

using tgatest::Bytes;
using tgatest::TgaFile;

class TgaTexture : public testgl::GLContextTest {
 protected:
  static GLint parameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
  }
  // Level 0 without an image reports a width of 0, which the failure test uses to tell an empty
  // texture from a filled one.
  static GLint level0(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
  }
  static GLuint bound() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return static_cast<GLuint>(name);
  }
  // The level-0 image read back tightly packed.
  static Bytes readBack(GLenum format, int channels) {
    Bytes pixels(level0(GL_TEXTURE_WIDTH) * level0(GL_TEXTURE_HEIGHT) * channels);
    // With the default alignment of 4, GL would pad rows of 3 bytes and write past the end of the
    // vector: 4 + 3 = 7 bytes for a 3 x 2 grey image that has room for 6. The default is put back
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
  }
};

// Rows of 3 grey bytes or 3 x 3 colour bytes are not multiples of 4: with
// the default unpack alignment the second row would start one byte late.
TEST_F(TgaTexture, GreyImageIsALinearRedTextureWhateverTheMipmapFlag) {
  const auto path = tgatest::writeFile(
      "grey3x2.tga", TgaFile{.imageType = 3, .width = 3, .height = 2, .bits = 8, .body = {1, 2, 3, 4, 5, 6}}.bytes());
  // Mipmaps are asked for on purpose: a grey image must still get plain linear filtering.
  const GLuint texture = ImageLoader::createTGA(path.string(), true);
  EXPECT_NE(texture, 0u);
  EXPECT_EQ(bound(), texture);
  EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(readBack(GL_RED, 1), (Bytes{1, 2, 3, 4, 5, 6}));
  // The loader has to leave the unpack alignment at its default, or later uploads would read their
  // rows wrongly.
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4);
}

TEST_F(TgaTexture, ColourImageWithoutMipmapsIsNearestRgba16) {
  Bytes bgr;
  // Eighteen different values, 0 to 170, so a swapped channel or a shifted row cannot go unnoticed
  // by chance.
  for (std::uint8_t i = 0; i < 18; ++i) bgr.push_back(static_cast<std::uint8_t>(10 * i));
  const auto path = tgatest::writeFile("colour3x2.tga", TgaFile{.width = 3, .height = 2, .bits = 24, .body = bgr}.bytes());
  ImageLoader::createTGA(path.string(), false);
  EXPECT_EQ(level0(GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16);
  EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  const Bytes rgb = readBack(GL_RGB, 3);
  ASSERT_EQ(rgb.size(), 18u);
  for (std::size_t p = 0; p < 6; ++p) {
    EXPECT_EQ(rgb[3 * p], bgr[3 * p + 2]) << p;
    EXPECT_EQ(rgb[3 * p + 2], bgr[3 * p]) << p;
  }
}

TEST_F(TgaTexture, ColourImageWithMipmapsHasMipmapFiltering) {
  const auto path =
      tgatest::writeFile("colour4x4.tga", TgaFile{.width = 4, .height = 4, .bits = 32, .body = Bytes(64, 7)}.bytes());
  ImageLoader::createTGA(path.string(), true);
  EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
  GLint smallest = 0;
  // The sides halve from 4 to 2 to 1, so level 2 exists with width 1 only if the chain was built
  // to its end.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &smallest);
  EXPECT_EQ(smallest, 1);
}

// One row of grey run packets, a few bytes for a row wider than any texture.
std::string wideRowFile() {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // The width field has 16 bits, so the GL limit must be below 65535 for the sum to fit. With a
  // limit of 16384 the row has 16385 pixels and takes 129 packets.
  TgaFile file{.imageType = 11, .width = static_cast<std::uint16_t>(largest + 1), .height = 1, .bits = 8};
  for (int left = largest + 1; left > 0; left -= 128) file.body.insert(file.body.end(), {0xFF, 7});
  return tgatest::writeFile("wider_than_gl.tga", file.bytes()).string();
}

TEST_F(TgaTexture, UnloadableFileLeavesTheNewTextureBoundAndEmpty) {
  // One file cannot be opened; the other is well formed but too wide for GL. Both must end the
  // same way, with or without mipmaps.
  for (const std::string& path : {std::string("/nonexistent-folder/crosshair.tga"), wideRowFile()}) {
    for (const bool mipmaps : {false, true}) {
      // Only the loader's own errors count here, not those earlier tests left.
      while (glGetError() != GL_NO_ERROR) {
      }
      const GLuint texture = ImageLoader::createTGA(path, mipmaps);
      EXPECT_NE(texture, 0u) << path;
      EXPECT_EQ(bound(), texture) << path;
      EXPECT_EQ(level0(GL_TEXTURE_WIDTH), 0) << path;
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << path;
    }
  }
}

}  // namespace
