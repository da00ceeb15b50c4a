// The TGA loader on any file, with sides limited as the driver limits
// textures. Beyond not crashing: an accepted image has the size its header
// claims, within the limit, the channels its depth gives and exactly that
// many bytes, and the writer's file of it loads back identical. (A refused
// file leaves the texture empty; that needs GL and is tested there.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "view/image_loader.h"

namespace {

// Small enough that an accepted image costs little to check.
constexpr int kLargestSide = 256;

unsigned word(const std::uint8_t* bytes) { return bytes[0] | (bytes[1] << 8); }

int channelsOfDepth(int bits) { return bits == 8 ? 1 : bits == 32 ? 4 : 3; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::unique_ptr<tImageTGA> image =
      ImageLoader::LoadTGA(fuzz::scratchFile("image.tga", data, size), kLargestSide);
  if (!image) return 0;

  FUZZ_CHECK(size >= 18);
  FUZZ_CHECK(image->sizeX == static_cast<int>(word(data + 12)));
  FUZZ_CHECK(image->sizeY == static_cast<int>(word(data + 14)));
  FUZZ_CHECK(image->sizeX >= 1 && image->sizeX <= kLargestSide);
  FUZZ_CHECK(image->sizeY >= 1 && image->sizeY <= kLargestSide);
  FUZZ_CHECK(image->channels == channelsOfDepth(data[16]));
  FUZZ_CHECK(image->data.size() == static_cast<std::size_t>(image->sizeX) * image->sizeY * image->channels);

  std::vector<unsigned char> pixels = image->data;
  const std::string saved = fuzz::scratchFolder("saved") + "/image.tga";
  FUZZ_CHECK(ImageLoader::tgaSave(saved, static_cast<short>(image->sizeX), static_cast<short>(image->sizeY),
                                  static_cast<unsigned char>(8 * image->channels), pixels.data()) == 1);
  const std::unique_ptr<tImageTGA> again = ImageLoader::LoadTGA(saved, kLargestSide);
  FUZZ_CHECK(again);
  FUZZ_CHECK(again->sizeX == image->sizeX && again->sizeY == image->sizeY);
  FUZZ_CHECK(again->channels == image->channels);
  FUZZ_CHECK(again->data == image->data);
  return 0;
}
