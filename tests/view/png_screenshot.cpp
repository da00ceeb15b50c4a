/*
 * Reads the current framebuffer back through OpenGL, compresses it with libavcodec's PNG encoder
 * and writes the resulting packet to disk. One PNG packet is a complete file, so no muxer is
 * needed. A small owner struct holds the libav objects, which lets the code return early at any
 * failing step.
 */
#include "png_screenshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace testgl {
namespace {

struct Encoder {
  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  // The libav free functions accept null, so an encoder that was only partly set up can be
  // destroyed too.
  ~Encoder() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
  }
};

}  // namespace

bool saveScreenshot(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  // Without padding a row takes width * 3 bytes, as the buffer expects; at alignment 4 a row 5
  // pixels wide would take 16 bytes instead of 15.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);

  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
  if (!codec) return false;
  Encoder encoder;
  encoder.context = avcodec_alloc_context3(codec);
  encoder.frame = av_frame_alloc();
  encoder.packet = av_packet_alloc();
  if (!encoder.context || !encoder.frame || !encoder.packet) return false;
  encoder.context->width = width;
  encoder.context->height = height;
  encoder.context->pix_fmt = AV_PIX_FMT_RGB24;
  encoder.context->time_base = AVRational{1, 1};
  if (avcodec_open2(encoder.context, codec, nullptr) < 0) return false;
  encoder.frame->format = AV_PIX_FMT_RGB24;
  encoder.frame->width = width;
  encoder.frame->height = height;
  // Libav picks the row alignment, so linesize may exceed width * 3 and rows are copied one by
  // one.
  if (av_frame_get_buffer(encoder.frame, 0) < 0) return false;
  // GL rows run bottom-up, PNG rows top-down.
  for (int y = 0; y < height; ++y)
    std::copy_n(&pixels[static_cast<std::size_t>(height - 1 - y) * width * 3], width * 3,
                encoder.frame->data[0] + static_cast<std::ptrdiff_t>(y) * encoder.frame->linesize[0]);
  if (avcodec_send_frame(encoder.context, encoder.frame) < 0 ||
      avcodec_receive_packet(encoder.context, encoder.packet) < 0)
    return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written =
      std::fwrite(encoder.packet->data, 1, encoder.packet->size, file) == static_cast<std::size_t>(encoder.packet->size);
  // Closing flushes buffered data and can fail itself; it comes first so that a short write still
  // closes the file.
  return std::fclose(file) == 0 && written;
}

}  // namespace testgl
