#pragma once
// Reads the frames of a video file by index, stretched to a given size, for
// the idle screen. Decodes forward and goes back to the start only when an
// earlier frame is asked for.
#include <cstdint>
#include <memory>
#include <string>

class AviReader {
 public:
  enum class OpenResult { Opened, NoStream, NoDecoder };

  AviReader();
  ~AviReader();
  AviReader(const AviReader&) = delete;
  AviReader& operator=(const AviReader&) = delete;

  // Opens the first video stream of the file and its decoder; a reader
  // that did not open stays closed.
  OpenResult open(const std::string& path);
  void close();
  bool isOpen() const;

  int frameCount() const;
  int frameWidth() const;
  int frameHeight() const;
  // The time at which frame frameCount would start.
  std::int64_t durationMs() const;

  // Decodes frame index (0 .. frameCount - 1) and writes it stretched to
  // width x height pixels of R, G, B bytes, bottom row first as GL takes
  // texture rows. False when the frame cannot be decoded.
  bool readFrame(int index, unsigned char* rgb, int width, int height);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};
