/*
 * Decodes a video through FFmpeg and delivers frames by index as RGB bytes. Opening builds a
 * complete Stream before the reader takes it over, so the accessors see either a working decoder
 * or none. A read moves the decoder forward to the wanted frame, rewinding first if that frame has
 * passed, then scales the result into the caller's buffer. Position, decoder and scaler persist
 * between reads, which makes sequential access cheap and backward jumps costly.
 */
#include "view/avi_reader.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

// Owns the FFmpeg objects of one open file. Its members start null, so a Stream abandoned halfway
// through opening can be destroyed too.
struct AviReader::Stream {
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int index = -1;
  int frameCount = 0;
  std::int64_t durationMs = 0;
  int nextFrame = 0;  // index of the frame the next decode gives
  // Set once the demuxer has run out and the decoder is only giving up the frames it still holds.
  bool draining = false;

  ~Stream() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
  }

  // Asks the decoder for a frame first and feeds it a packet only when it reports EAGAIN, since
  // one packet may yield no frame or several. The end of the stream and decoding errors both
  // return false.
  bool decodeNext() {
    for (;;) {
      const int received = avcodec_receive_frame(decoder, frame);
      if (received == 0) return true;
      if (received != AVERROR(EAGAIN) || draining) return false;
      if (av_read_frame(format, packet) < 0) {
        // A null packet tells the decoder that no more input follows, which releases the frames it
        // held back for reordering.
        avcodec_send_packet(decoder, nullptr);
        draining = true;
        continue;
      }
      // A damaged packet is skipped; the next one may decode.
      if (packet->stream_index == index) avcodec_send_packet(decoder, packet);
      // Each packet read holds a reference to its data, including packets of other streams, and
      // would leak without this.
      av_packet_unref(packet);
    }
  }

  bool rewind() {
    if (av_seek_frame(format, index, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Flushing drops frames from before the seek and lets a drained decoder accept packets again.
    avcodec_flush_buffers(decoder);
    draining = false;
    nextFrame = 0;
    return true;
  }

  // After a successful decode, frame holds number nextFrame - 1. With nextFrame at 6, asking for 5
  // reuses the held frame, 8 decodes three more, and 4 rewinds and decodes five from the start.
  bool decodeFrame(int wanted) {
    if (wanted < nextFrame - 1 && !rewind()) return false;
    while (nextFrame <= wanted) {
      if (!decodeNext()) return false;
      ++nextFrame;
    }
    return true;
  }
};

namespace {

// Prefers the average rate, then the stream's base rate, then 25 per second. The result is
// positive, so callers can invert it or divide by it.
AVRational frameRate(const AVStream& stream) {
  if (stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0) return stream.avg_frame_rate;
  if (stream.r_frame_rate.num > 0 && stream.r_frame_rate.den > 0) return stream.r_frame_rate;
  return AVRational{25, 1};
}

int countFrames(const AVStream& stream, AVRational rate) {
  if (stream.nb_frames > 0) return static_cast<int>(std::min<std::int64_t>(stream.nb_frames, INT32_MAX));
  if (stream.duration <= 0) return 0;
  // A duration of 10000 in units of 1/1000 s at 25 frames per second gives 250 frames.
  const std::int64_t frames = av_rescale_q(stream.duration, stream.time_base, av_inv_q(rate));
  return static_cast<int>(std::clamp<std::int64_t>(frames, 0, INT32_MAX));
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete Stream type, which the header
// only declares.
AviReader::AviReader() = default;
AviReader::~AviReader() = default;

AviReader::OpenResult AviReader::open(const std::string& path) {
  close();
  av_log_set_level(AV_LOG_ERROR);
  auto stream = std::make_unique<Stream>();
  if (avformat_open_input(&stream->format, path.c_str(), nullptr, nullptr) < 0) return OpenResult::NoStream;
  if (avformat_find_stream_info(stream->format, nullptr) < 0) return OpenResult::NoStream;
  const AVCodec* codec = nullptr;
  stream->index = av_find_best_stream(stream->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream->index < 0) return stream->index == AVERROR_DECODER_NOT_FOUND ? OpenResult::NoDecoder : OpenResult::NoStream;
  const AVStream& video = *stream->format->streams[stream->index];
  const AVRational rate = frameRate(video);
  stream->frameCount = countFrames(video, rate);
  if (stream->frameCount <= 0 || video.codecpar->width <= 0 || video.codecpar->height <= 0)
    return OpenResult::NoStream;
  // 250 frames at 25/1 give 250 * 1000 / 25 = 10000 ms.
  stream->durationMs = av_rescale(stream->frameCount, 1000LL * rate.den, rate.num);

  stream->decoder = avcodec_alloc_context3(codec);
  stream->frame = av_frame_alloc();
  stream->packet = av_packet_alloc();
  if (!stream->decoder || !stream->frame || !stream->packet ||
      avcodec_parameters_to_context(stream->decoder, video.codecpar) < 0 ||
      avcodec_open2(stream->decoder, codec, nullptr) < 0)
    return OpenResult::NoDecoder;
  // Taken over only after every step has succeeded; the earlier returns free the partial stream
  // and leave the reader closed.
  stream_ = std::move(stream);
  return OpenResult::Opened;
}

void AviReader::close() { stream_.reset(); }
bool AviReader::isOpen() const { return stream_ != nullptr; }
int AviReader::frameCount() const { return stream_ ? stream_->frameCount : 0; }
int AviReader::frameWidth() const { return stream_ ? stream_->format->streams[stream_->index]->codecpar->width : 0; }
int AviReader::frameHeight() const {
  return stream_ ? stream_->format->streams[stream_->index]->codecpar->height : 0;
}
std::int64_t AviReader::durationMs() const { return stream_ ? stream_->durationMs : 0; }

// The caller's buffer must hold width * height * 3 bytes.
bool AviReader::readFrame(int index, unsigned char* rgb, int width, int height) {
  if (!stream_ || index < 0 || index >= stream_->frameCount || width <= 0 || height <= 0) return false;
  if (!stream_->decodeFrame(index)) return false;
  const AVFrame& frame = *stream_->frame;
  // The scaler is reused while sizes and pixel format stay the same, and replaced when one
  // changes.
  stream_->scaler = sws_getCachedContext(stream_->scaler, frame.width, frame.height,
                                         static_cast<AVPixelFormat>(frame.format), width, height, AV_PIX_FMT_RGB24,
                                         SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
  if (!stream_->scaler) return false;
  // Decoded frames run top row first; written from the last row upwards
  // they come out the way GL takes a texture.
  const int rowBytes = width * 3;
  // At 320 x 240 a row is 960 bytes: writing starts at byte 239 * 960 = 229440 and steps back 960
  // per row.
  uint8_t* const rows[4] = {rgb + static_cast<std::ptrdiff_t>(height - 1) * rowBytes, nullptr, nullptr, nullptr};
  const int strides[4] = {-rowBytes, 0, 0, 0};
  return sws_scale(stream_->scaler, frame.data, frame.linesize, 0, frame.height, rows, strides) == height;
}
