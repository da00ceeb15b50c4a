// Makes the idle screen's intro clip, Video/Movie_0004.avi: a small elastic
// network turning about its vertical axis, drawn here in software and
// encoded as MJPEG in AVI. The top rows are an orange band and the bottom
// rows an azure band, so that a player that swaps red and blue or turns the
// picture upside down shows it plainly.
//   make_intro_video <output.avi>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 288;
constexpr int kFramesPerSecond = 25;
// At 25 frames a second the clip lasts 4 seconds.
constexpr int kFrames = 100;
// One row of the 16 x 16 blocks that 4:2:0 JPEG codes together, so each band's edge falls on a
// block boundary and its colour does not smear into the picture.
constexpr int kBandRows = 16;
constexpr int kNodes = 90;
constexpr double kSpringCutoff = 1.35;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};
struct Point {
  double x, y, z;
};

// Packed RGB, three bytes a pixel, top row first and no padding between rows; the stride given to
// sws_scale relies on this.
class Canvas {
 public:
  Canvas() : pixels_(kWidth * kHeight * 3) {}
  // Points outside the picture are dropped here, so line and ball need no clipping of their own.
  // An alpha of 0.6 keeps 40% of what was there.
  void set(int x, int y, Rgb c, double alpha = 1.0) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    unsigned char* p = &pixels_[(y * kWidth + x) * 3];
    const double in[3] = {c.r, c.g, c.b};
    // Clamped before the cast because a ball's highlight can push a channel past 255, which an
    // unsigned char cannot hold.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(p[i] * (1 - alpha) + in[i] * alpha, 0.0, 255.0));
  }
  void line(double x0, double y0, double x1, double y1, Rgb c) {
    // About one step a pixel along the longer axis. The added 1 keeps a line of no length from
    // dividing by zero: (0,0) to (10,4) takes 11 steps.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      set(static_cast<int>(x0 + (x1 - x0) * t), static_cast<int>(y0 + (y1 - y0) * t), c, 0.6);
    }
  }
  // A sphere lit from the upper left.
  void ball(double cx, double cy, double radius, Rgb c) {
    for (int y = static_cast<int>(cy - radius); y <= cy + radius; ++y)
      for (int x = static_cast<int>(cx - radius); x <= cx + radius; ++x) {
        const double dx = (x - cx) / radius, dy = (y - cy) / radius;
        const double d2 = dx * dx + dy * dy;
        if (d2 > 1) continue;
        // The third part of the unit normal, towards the viewer, from x² + y² + z² = 1.
        const double nz = std::sqrt(1 - d2);
        // The normal dotted with the light direction (-1, -1, 1.4), whose length is the root of 1
        // + 1 + 1.96 = 3.96. Rows count downwards, so -dy points up; sides turned away are cut to
        // 0.
        const double light = std::max(0.0, (-dx - dy + 1.4 * nz) / std::sqrt(3.96));
        const double shade = 0.25 + 0.75 * light;
        // The high power confines the highlight to normals near the light: full light adds 200, a
        // light of 0.9 only about 16.
        const double shine = std::pow(light, 24) * 200;
        set(x, y, Rgb{c.r * shade + shine, c.g * shade + shine, c.b * shade + shine});
      }
  }
  const unsigned char* data() const { return pixels_.data(); }
  std::vector<unsigned char>& pixels() { return pixels_; }

 private:
  std::vector<unsigned char> pixels_;
};

// Three cosines a third of a turn apart, so the colours run round and h = 1 meets h = 0. At h = 0
// red is 255 and green and blue are 60 + 195 * 0.25, about 109.
Rgb hue(double h) {
  const double r = 0.5 + 0.5 * std::cos(2 * kPi * h), g = 0.5 + 0.5 * std::cos(2 * kPi * (h - 1.0 / 3)),
               b = 0.5 + 0.5 * std::cos(2 * kPi * (h - 2.0 / 3));
  return Rgb{60 + 195 * r, 60 + 195 * g, 60 + 195 * b};
}

// A chain wound as a helix that itself coils, like a small protein.
std::vector<Point> network() {
  std::vector<Point> nodes;
  for (int i = 0; i < kNodes; ++i) {
    const double t = static_cast<double>(i) / kNodes;
    // The coil makes two turns about the vertical axis over the whole chain; the small circle
    // makes one every 3.6 nodes.
    const double coil = 2 * kPi * 2.0 * t, turn = 2 * kPi * i / 3.6;
    nodes.push_back({2.2 * std::cos(coil) + 0.6 * std::cos(turn), 3.6 * (t - 0.5) + 0.6 * std::sin(turn),
                     2.2 * std::sin(coil)});
  }
  return nodes;
}

// Repaints every pixel first, so one canvas serves all frames without clearing. Lines come next
// and balls last, to cover the line ends.
void drawFrame(Canvas& canvas, const std::vector<Point>& nodes, double angle) {
  std::vector<unsigned char>& p = canvas.pixels();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      unsigned char* px = &p[(y * kWidth + x) * 3];
      if (y < kBandRows) {
        px[0] = 255, px[1] = 140, px[2] = 0;
      } else if (y >= kHeight - kBandRows) {
        px[0] = 0, px[1] = 110, px[2] = 255;
      } else {
        const double t = static_cast<double>(y) / kHeight;
        px[0] = static_cast<unsigned char>(10 + 20 * t), px[1] = static_cast<unsigned char>(20 + 30 * t),
        px[2] = static_cast<unsigned char>(50 + 60 * t);
      }
    }
  struct Projected {
    double x, y, z, radius;
    int index;
  };
  std::vector<Projected> shown;
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    const Point& n = nodes[i];
    // Turns the node about the vertical axis and moves it 9 away from the eye. Nodes lie at most
    // 2.8 from the axis, so z stays at 6.2 or more and the division below is sound.
    const double x = c * n.x + s * n.z, z = -s * n.x + c * n.z + 9.0;
    const double scale = 300.0 / z;
    // At z = 9 the scale is 33.3, which makes a ball about 10.7 pixels in radius. The y term is
    // subtracted because rows count downwards.
    shown.push_back({kWidth / 2 + x * scale, kHeight / 2 - n.y * scale, z, 0.32 * scale, i});
  }
  for (int i = 0; i < kNodes; ++i)
    for (int j = i + 1; j < kNodes; ++j) {
      const double dx = nodes[i].x - nodes[j].x, dy = nodes[i].y - nodes[j].y, dz = nodes[i].z - nodes[j].z;
      // Measured on the unturned nodes, so the same pairs are joined in each frame.
      if (dx * dx + dy * dy + dz * dz < kSpringCutoff * kSpringCutoff)
        canvas.line(shown[i].x, shown[i].y, shown[j].x, shown[j].y, Rgb{170, 190, 210});
    }
  // Far to near, so that nearer balls cover farther ones. This must follow the line loop, which
  // finds node i at shown[i]; afterwards only index tells which colour a ball has.
  std::sort(shown.begin(), shown.end(), [](const Projected& a, const Projected& b) { return a.z > b.z; });
  for (const Projected& n : shown) canvas.ball(n.x, n.y, n.radius, hue(static_cast<double>(n.index) / kNodes));
}

// Returns false so that a caller can report and leave in one statement.
bool fail(const char* what) {
  std::fprintf(stderr, "make_intro_video: %s\n", what);
  return false;
}

// Sends one frame and writes whatever packets are ready, which may be none. A null frame tells the
// encoder that no more will come and drains it.
bool encode(AVCodecContext* encoder, AVFrame* frame, AVFormatContext* output, AVStream* stream) {
  if (avcodec_send_frame(encoder, frame) < 0) return fail("cannot encode a frame");
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(encoder, packet) == 0) {
    // The muxer may choose another time base for the stream when the header is written, so the
    // encoder's timestamps are converted.
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // Takes over the packet's data and leaves the packet blank, ready for the next receive.
    if (av_interleaved_write_frame(output, packet) < 0) return fail("cannot write a packet");
  }
  av_packet_free(&packet);
  return true;
}

bool makeClip(const char* path) {
  AVFormatContext* output = nullptr;
  if (avformat_alloc_output_context2(&output, nullptr, "avi", path) < 0) return fail("no AVI muxer");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec) return fail("no MJPEG encoder");
  AVStream* stream = avformat_new_stream(output, nullptr);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->width = kWidth;
  encoder->height = kHeight;
  encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
  encoder->time_base = AVRational{1, kFramesPerSecond};
  encoder->framerate = AVRational{kFramesPerSecond, 1};
  encoder->flags |= AV_CODEC_FLAG_QSCALE;
  // With the QSCALE flag the quality is fixed, and given in lambda units, hence the factor.
  encoder->global_quality = FF_QP2LAMBDA * 7;
  if (avcodec_open2(encoder, codec, nullptr) < 0) return fail("cannot open the encoder");
  // Must come after the encoder is opened, which settles its parameters, and before the header
  // that records them.
  avcodec_parameters_from_context(stream->codecpar, encoder);
  stream->time_base = encoder->time_base;
  if (avio_open(&output->pb, path, AVIO_FLAG_WRITE) < 0) return fail("cannot open the output file");
  if (avformat_write_header(output, nullptr) < 0) return fail("cannot write the header");

  AVFrame* frame = av_frame_alloc();
  frame->format = encoder->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  // Sizes the planes from the format, width and height, which must therefore be set first.
  av_frame_get_buffer(frame, 0);
  SwsContext* toYuv = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, encoder->pix_fmt,
                                     SWS_BICUBIC, nullptr, nullptr, nullptr);
  const std::vector<Point> nodes = network();
  Canvas canvas;
  for (int i = 0; i < kFrames; ++i) {
    // Frame 100 would equal frame 0, so the clip loops without a jump.
    drawFrame(canvas, nodes, 2 * kPi * i / kFrames);
    // The encoder may still hold the previous picture; the frame then gets a buffer of its own
    // before it is overwritten.
    av_frame_make_writable(frame);
    const uint8_t* source[1] = {canvas.data()};
    const int stride[1] = {kWidth * 3};
    sws_scale(toYuv, source, stride, 0, kHeight, frame->data, frame->linesize);
    // Counted in the encoder's time base of 1/25 s: frame 50 is shown at 2 s.
    frame->pts = i;
    if (!encode(encoder, frame, output, stream)) return false;
  }
  // Fetches packets the encoder still holds back; they must be written before the trailer
  // completes the file.
  if (!encode(encoder, nullptr, output, stream)) return false;
  av_write_trailer(output);
  sws_freeContext(toYuv);
  av_frame_free(&frame);
  avcodec_free_context(&encoder);
  avio_closep(&output->pb);
  avformat_free_context(output);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_intro_video <output.avi>\n");
    return 2;
  }
  return makeClip(argv[1]) ? 0 : 1;
}
