/*
 * Turns a TGA file into a texture. createTGA() asks the driver for its size limit, has LoadTGA()
 * refuse anything larger, and binds a new texture before upload() runs, since upload() fills
 * whichever one is bound to GL_TEXTURE_2D.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/console/console.h"
#include "view/image_loader.h"

namespace {

void upload(const tImageTGA& image, bool mipmaps) {
  // Rows of 1 or 3 bytes per pixel are not padded to 4 bytes in the file.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // An RGB row of 3 pixels takes 9 bytes; at alignment 4 GL would step 12 and skew the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (image.channels == 1) {
    glTexImage2D(GL_TEXTURE_2D, 0, 1, image.sizeX, image.sizeY, 0, GL_RED, GL_UNSIGNED_BYTE, image.data.data());
    // Grey images get a single level whatever mipmaps says. GL's default minifying filter expects
    // a mipmap chain and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    const GLenum format = image.channels == 4 ? GL_RGBA : GL_RGB;
    if (mipmaps) {
      gluBuild2DMipmaps(GL_TEXTURE_2D, image.channels, image.sizeX, image.sizeY, format, GL_UNSIGNED_BYTE,
                        image.data.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16, image.sizeX, image.sizeY, 0, format, GL_UNSIGNED_BYTE,
                   image.data.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

}  // namespace

unsigned int ImageLoader::createTGA(const std::string& path, bool mipmaps) {
  GLint largest = 0;
  // If this query fails, largest stays 0 and LoadTGA() rejects every image.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  const std::unique_ptr<tImageTGA> image = LoadTGA(path, largest);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (image)
    upload(*image, mipmaps);
  else
    console::line(console::Warning) << "Texture " << path << " could not be loaded";
  return texture;
}
