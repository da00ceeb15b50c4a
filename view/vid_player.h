#pragma once
// The intro video of the idle screen: the frame for the time played is
// stretched into a 2048 x 2048 texture image and drawn as a 768 x 576 quad.
// The one player is a file-level object made before any window exists, so
// construction and destruction make no GL or window call.
#include <cstdint>
#include <string>
#include <vector>

#include "view/avi_reader.h"

class VidPlayer {
 public:
  static constexpr int kTextureSize = 2048;

  // GL, with the texture that receives the frames bound. Opens
  // "Video/Movie_0004.avi" beside the program, or the clip given; always
  // true.
  bool Initialize();
  bool Initialize(const std::string& clipPath);
  // Shows "Failed To Open The AVI Stream" or "Failed To Open The AVI Frame"
  // when the file cannot be played; the player then stays inert: no frame
  // advances and the texture keeps the image it had.
  void OpenAVI(const std::string& path);
  // GL. Puts frame (clamped to the video) into the texture, unless it is
  // there already.
  void GrabAVIFrame(int frame);
  // GL. The current frame as a quad centred on the origin, without depth
  // test; texturing is on only for the quad.
  void Draw();
  // Advances by the milliseconds played; past the last frame the video
  // starts again from frame 0.
  void Update(std::uint32_t milliseconds);
  void CloseAVI();
  void Deinitialize() { CloseAVI(); }

  std::int32_t elapsedMs = 0;
  std::int32_t currentFrame = 0;
  bool drawQuad = true;
  std::int32_t frameCount = 0;
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t msPerFrame = 0;

 private:
  AviReader reader_;
  // The stretched frame, R, G, B, bottom row first.
  std::vector<unsigned char> dibBits_;
  unsigned int texture_ = 0;
  int shownFrame_ = -1;
};
