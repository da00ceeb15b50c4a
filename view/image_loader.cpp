#include "view/image_loader.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/console/console.h"

namespace {

constexpr int kHeaderSize = 18;
constexpr unsigned char kRunLengthTrueColour = 10;
constexpr unsigned char kRunLengthGrey = 11;
constexpr unsigned char kColourMapped = 1;
constexpr unsigned char kRunLengthColourMapped = 9;
// A run-length packet holds at most this many pixels.
constexpr std::uint64_t kMaxPacketPixels = 128;

struct Header {
  unsigned char idLength;
  unsigned char colourMapType;
  unsigned char imageType;
  unsigned colourMapLength;
  unsigned char colourMapEntryBits;
  unsigned width;
  unsigned height;
  unsigned char bits;
};

// Low byte first, whatever the machine's byte order: bytes 0x2C, 0x01 give 44 + 256 = 300.
unsigned word(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

Header parseHeader(const unsigned char (&raw)[kHeaderSize]) {
  return Header{raw[0], raw[1], raw[2], word(raw + 5), raw[7], word(raw + 12), word(raw + 14), raw[16]};
}

// Owns the C file handle and closes it on every return path. The other methods need an open file,
// so isOpen() is tested first.
class File {
 public:
  explicit File(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (file_) std::fclose(file_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // With an item size of 1, fread returns a byte count, so a short read is told from a full one.
  // Asking for 0 bytes succeeds.
  bool read(void* into, std::size_t bytes) { return std::fread(into, 1, bytes, file_) == bytes; }
  bool skip(long bytes) { return std::fseek(file_, bytes, SEEK_CUR) == 0; }
  // Bytes from the current position to the end; -1 when it cannot be told.
  long remaining() {
    // Seeks to the end and back, so the next read continues where it was. After a skip beyond the
    // end the result is negative, which fits() refuses.
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file_);
    if (std::fseek(file_, here, SEEK_SET) != 0) return -1;
    return end - here;
  }

 private:
  std::FILE* file_;
};

// The channels a file pixel of this many bytes becomes.
int channelsFor(int filePixelBytes) { return filePixelBytes == 2 ? 3 : filePixelBytes; }

// One file pixel (B, G, R[, A]; a 5-5-5 word; or grey) stored in R, G, B
// (, A) order.
void storePixel(const unsigned char* file, int filePixelBytes, unsigned char* out) {
  switch (filePixelBytes) {
    case 1:
      out[0] = file[0];
      break;
    case 2: {
      // Red is in bits 10 to 14, green in 5 to 9, blue in 0 to 4; bit 15 is dropped. Each goes to
      // the top five bits of its byte, so full red, 0x7C00, gives 0xF8 = 248, not 255.
      const unsigned p = word(file);
      out[0] = static_cast<unsigned char>((p >> 7) & 0xF8);
      out[1] = static_cast<unsigned char>((p >> 2) & 0xF8);
      out[2] = static_cast<unsigned char>((p & 31) << 3);
      break;
    }
    default:
      out[0] = file[2];
      out[1] = file[1];
      out[2] = file[0];
      if (filePixelBytes == 4) out[3] = file[3];
  }
}

// Unpacks packets until the image is full. image.data must already hold pixels * channels bytes,
// since out is written without further checks. False when the file ends early.
bool readRunLength(File& file, int filePixelBytes, std::uint64_t pixels, tImageTGA& image) {
  const int channels = image.channels;
  unsigned char* out = image.data.data();
  unsigned char filePixel[4];
  std::uint64_t written = 0;
  while (written < pixels) {
    unsigned char packet;
    if (!file.read(&packet, 1)) return false;
    const bool run = packet >= 128;
    // The top bit marks a run and the low seven bits hold the count less one: 130 is one pixel
    // repeated 130 - 127 = 3 times, while 2 is followed by 2 + 1 = 3 separate pixels.
    const std::uint64_t count = run ? packet - 127u : packet + 1u;
    // A packet that would run past the image is cut at its last pixel.
    const std::uint64_t stored = std::min(count, pixels - written);
    // A run stores its pixel once in the file, so it is read here, before the loop, and then
    // repeated; the other packets read one per turn.
    if (run && !file.read(filePixel, filePixelBytes)) return false;
    for (std::uint64_t i = 0; i < stored; ++i) {
      if (!run && !file.read(filePixel, filePixelBytes)) return false;
      storePixel(filePixel, filePixelBytes, out + (written + i) * channels);
    }
    written += stored;
  }
  return true;
}

bool readUncompressed(File& file, int filePixelBytes, std::uint64_t pixels, tImageTGA& image) {
  std::vector<unsigned char> raw(pixels * filePixelBytes);
  if (!file.read(raw.data(), raw.size())) return false;
  // Grey needs no reordering, so the buffer is handed over whole in place of the one LoadTGA
  // sized.
  if (filePixelBytes == 1) {
    image.data = std::move(raw);
    return true;
  }
  for (std::uint64_t i = 0; i < pixels; ++i)
    storePixel(raw.data() + i * filePixelBytes, filePixelBytes, image.data.data() + i * image.channels);
  return true;
}

// Whether the rest of the file can hold the pixels it claims, so that a
// damaged header never makes the loader allocate for pixels it cannot read.
bool fits(std::uint64_t pixels, int filePixelBytes, long remaining, bool runLength) {
  if (remaining < 0) return false;
  // Example for a run-length file: 100 bytes left at 3 bytes per pixel allow 100 / 4 = 25 packets,
  // so at most 25 * 128 = 3200 pixels. Uncompressed data may be followed by extra bytes.
  const auto bytes = static_cast<std::uint64_t>(remaining);
  // Every packet costs a header byte and at least one pixel.
  if (runLength) return pixels <= bytes / (1u + filePixelBytes) * kMaxPacketPixels;
  return pixels * filePixelBytes <= bytes;
}

}  // namespace

std::unique_ptr<tImageTGA> ImageLoader::LoadTGA(const std::string& path, int maxSide) {
  File file(path);
  if (!file.isOpen()) return nullptr;
  unsigned char raw[kHeaderSize];
  if (!file.read(raw, kHeaderSize)) return nullptr;
  const Header header = parseHeader(raw);
  if (header.imageType == kColourMapped || header.imageType == kRunLengthColourMapped) return nullptr;
  if (header.bits != 8 && header.bits != 16 && header.bits != 24 && header.bits != 32) return nullptr;
  const auto side = static_cast<unsigned>(std::max(maxSide, 0));
  if (header.width == 0 || header.height == 0 || header.width > side || header.height > side) return nullptr;
  const long mapBytes = header.colourMapType == 1
                            ? static_cast<long>(header.colourMapLength) * ((header.colourMapEntryBits + 7) / 8)
                            : 0;
  if (!file.skip(header.idLength + mapBytes)) return nullptr;

  const bool runLength = header.imageType == kRunLengthTrueColour || header.imageType == kRunLengthGrey;
  const int filePixelBytes = header.bits / 8;
  const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
  if (!fits(pixels, filePixelBytes, file.remaining(), runLength)) return nullptr;

  // A file of run packets may rightly claim gigabytes; when memory cannot
  // hold them the load fails like any other.
  try {
    auto image = std::make_unique<tImageTGA>();
    image->channels = channelsFor(filePixelBytes);
    image->sizeX = static_cast<int>(header.width);
    image->sizeY = static_cast<int>(header.height);
    image->data.resize(pixels * image->channels);
    const bool complete = runLength ? readRunLength(file, filePixelBytes, pixels, *image)
                                    : readUncompressed(file, filePixelBytes, pixels, *image);
    if (!complete) return nullptr;
    return image;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int ImageLoader::tgaSave(const std::string& path, short width, short height, unsigned char bits,
                         unsigned char* pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    console::line() << "open error";
    return 0;
  }
  // The header keeps the sizes as unsigned 16-bit values; the byte count
  // follows what it says.
  const auto w = static_cast<std::uint16_t>(width);
  const auto h = static_cast<std::uint16_t>(height);
  // Sizes go low byte first, matching word(): a width of 640 is stored as 128, 2.
  const unsigned char header[kHeaderSize] = {
      0, 0, static_cast<unsigned char>(bits == 24 || bits == 32 ? 2 : 3), 0, 0, 0, 0, 0, 0, 0, 0, 0,
      static_cast<unsigned char>(w & 0xFF), static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(h & 0xFF),
      static_cast<unsigned char>(h >> 8), bits, 0};
  const std::size_t pixelBytes = bits / 8;
  // Computed from the unsigned sizes, as a short above 32767 has turned negative: 40000 arrives as
  // -25536 and the cast restores it.
  const std::size_t bytes = pixelBytes * w * h;
  // Swaps the first and third byte of each pixel and leaves the buffer that way, so a caller that
  // saves or shows it again must expect B, G, R.
  if (pixelBytes >= 3)
    for (std::size_t i = 0; i < bytes; i += pixelBytes) std::swap(pixels[i], pixels[i + 2]);
  const bool written = std::fwrite(header, 1, kHeaderSize, file) == kHeaderSize &&
                       std::fwrite(pixels, 1, bytes, file) == bytes;
  // fclose comes first so that the file is closed even after a failed write. Its result counts
  // because buffered bytes may only reach the disk then.
  return std::fclose(file) == 0 && written ? 1 : 0;
}
