/*
 * Brings the video to the screen: Initialize adopts a texture and gives it storage, and Draw
 * fetches the current frame into it before drawing the quad. GrabAVIFrame only replaces the
 * texture's contents, so it relies on that storage.
 */
#include <GL/gl.h>

#include <algorithm>

#include "platform/system/paths.h"
#include "view/vid_player.h"

namespace {

constexpr float kQuadHalfWidth = 384.0f;
constexpr float kQuadHalfHeight = 288.0f;

}  // namespace

bool VidPlayer::Initialize() { return Initialize(sys::resourcePath("Video/Movie_0004.avi").string()); }

bool VidPlayer::Initialize(const std::string& clipPath) {
  // The texture bound by the caller is remembered, so that later calls can bind it themselves.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  texture_ = static_cast<unsigned int>(bound);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A filter without mipmaps is needed, as only level 0 is ever supplied here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  OpenAVI(clipPath);
  // dibBits_ is still all zero here, so the texture starts out black.
  if (reader_.isOpen())
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSize, kTextureSize, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 dibBits_.data());
  return true;
}

void VidPlayer::GrabAVIFrame(int frame) {
  if (!reader_.isOpen()) return;
  frame = std::clamp(frame, 0, frameCount - 1);
  if (frame == shownFrame_) return;
  // A failed read leaves shownFrame_ alone, so the next call tries again.
  if (!reader_.readFrame(frame, dibBits_.data(), kTextureSize, kTextureSize)) return;
  shownFrame_ = frame;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // A row takes 2048 * 3 = 6144 bytes, a multiple of 4, which suits GL's default row alignment.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTextureSize, kTextureSize, GL_RGB, GL_UNSIGNED_BYTE, dibBits_.data());
}

void VidPlayer::Draw() {
  GrabAVIFrame(currentFrame);
  glDisable(GL_DEPTH_TEST);
  if (drawQuad) {
    // Texturing stays off outside the quad: with the GL_REPLACE environment
    // everything else the fixed pipeline draws would take the video's colour.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    // Row 0 of the image is its bottom row, so t = 0 belongs to the lower corners.
    glTexCoord2f(1, 1);
    glVertex2f(kQuadHalfWidth, kQuadHalfHeight);
    glTexCoord2f(0, 1);
    glVertex2f(-kQuadHalfWidth, kQuadHalfHeight);
    glTexCoord2f(0, 0);
    glVertex2f(-kQuadHalfWidth, -kQuadHalfHeight);
    glTexCoord2f(1, 0);
    glVertex2f(kQuadHalfWidth, -kQuadHalfHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
  }
  glEnable(GL_DEPTH_TEST);
}
