/*
 * Feeds the TGA loader files built in memory, cut short or stretched on disk, and checks the
 * decoded pixels or the refusal. Good and damaged files run as two parameterised suites: each case
 * is written under its own name, loaded, and compared with the expected bytes or with null. Single
 * tests add the side limit, running out of memory and shipped data. The save tests write a buffer,
 * load it back and also look at what saving did to the buffer.
 */
#include "tests/support/console_capture.h"
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/system/paths.h"
#include "tga_files.h"
#include "view/image_loader.h"

namespace {

using tgatest::Bytes;
using tgatest::TgaFile;

// The expected width and height are taken from the file description, so a case states just the
// channel count and the bytes. Colour is expected as R, G, B, with A last where there are four
// channels.
struct LoadCase {
  const char* name;
  TgaFile file;
  int channels;
  Bytes data;  // expected pixels, rows in file order
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class TgaLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(TgaLoad, GivesThePixelsInFileRowOrder) {
  const LoadCase& c = GetParam();
  // The case name is also the file name, so cases do not overwrite each other's files.
  const auto path = tgatest::writeFile(std::string(c.name) + ".tga", c.file.bytes());
  const std::unique_ptr<tImageTGA> image = ImageLoader::LoadTGA(path.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->channels, c.channels);
  EXPECT_EQ(image->sizeX, c.file.width);
  EXPECT_EQ(image->sizeY, c.file.height);
  EXPECT_EQ(image->data, c.data);
}

// Two rows of two pixels; file pixels are B, G, R(, A).
const Bytes kBgr2x2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The pixels above with their first and third bytes swapped: 1, 2, 3 becomes 3, 2, 1.
const Bytes kRgb2x2 = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};

// 16-bit words 0x7FFF (white), 0x7C00 (red), 0x03E0 (green), 0x801F (blue
// with bit 15 set, which is ignored).
const Bytes kWords = {0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x80};
// Each 5-bit channel is shifted up by three, so full intensity is 31 x 8 = 248 and not 255. The
// words are stored low byte first: 0x00, 0x7C is 0x7C00, pure red.
const Bytes kWordsRgb = {248, 248, 248, 248, 0, 0, 0, 248, 0, 0, 0, 248};

// In run-length bodies a packet's top bit marks a run and its low seven bits hold the count less
// one: 0x82 repeats the next pixel three times, 0x01 is followed by two raw pixels. Both origins
// expect the same bytes, as rows are not flipped. In the skipped-fields case 4 id bytes and 2 x 3
// colour map bytes precede the pixel 10, 20, 30.
INSTANTIATE_TEST_SUITE_P(
    Files, TgaLoad,
    testing::Values(
        LoadCase{"Raw24BottomLeft", {.width = 2, .height = 2, .bits = 24, .body = kBgr2x2}, 3, kRgb2x2},
        LoadCase{"Raw24TopLeft", {.width = 2, .height = 2, .bits = 24, .topLeftOrigin = true, .body = kBgr2x2},
                 3, kRgb2x2},
        LoadCase{"Raw32KeepsAlpha",
                 {.width = 2, .height = 1, .bits = 32, .body = {1, 2, 3, 200, 4, 5, 6, 7}},
                 4,
                 {3, 2, 1, 200, 6, 5, 4, 7}},
        LoadCase{"Raw16MultiplesOfEight", {.width = 2, .height = 2, .bits = 16, .body = kWords}, 3, kWordsRgb},
        LoadCase{"Raw8Grey", {.imageType = 3, .width = 3, .height = 1, .bits = 8, .body = {9, 8, 7}}, 1, {9, 8, 7}},
        LoadCase{"IdFieldAndColourMapSkipped",
                 {.width = 1, .height = 1, .bits = 24, .id = {'c', 'o', 'r', 'v'}, .colourMapType = 1,
                  .colourMapLength = 2, .colourMapEntryBits = 24, .body = {0, 0, 0, 0, 0, 0, 10, 20, 30}},
                 3,
                 {30, 20, 10}},
        // A run of three, then a raw packet of one.
        LoadCase{"RunLength32KeepsAlpha",
                 {.imageType = 10, .width = 2, .height = 2, .bits = 32,
                  .body = {0x82, 1, 2, 3, 99, 0x00, 4, 5, 6, 7}},
                 4,
                 {3, 2, 1, 99, 3, 2, 1, 99, 3, 2, 1, 99, 6, 5, 4, 7}},
        LoadCase{"RunLength24TopLeft",
                 {.imageType = 10, .width = 2, .height = 2, .bits = 24, .topLeftOrigin = true,
                  .body = {0x01, 1, 2, 3, 4, 5, 6, 0x81, 7, 8, 9}},
                 3,
                 {3, 2, 1, 6, 5, 4, 9, 8, 7, 9, 8, 7}},
        LoadCase{"RunLength16", {.imageType = 10, .width = 2, .height = 1, .bits = 16, .body = {0x81, 0x00, 0x7C}},
                 3, {248, 0, 0, 248, 0, 0}},
        LoadCase{"RunLength8", {.imageType = 10, .width = 3, .height = 1, .bits = 8, .body = {0x00, 5, 0x81, 6}},
                 1, {5, 6, 6}},
        LoadCase{"RunLengthGrey", {.imageType = 11, .width = 4, .height = 1, .bits = 8, .body = {0x83, 42}}, 1,
                 {42, 42, 42, 42}},
        // A run of 128 pixels into an image of 3: the image ends at its last pixel.
        LoadCase{"RunPastTheImageIsCut", {.imageType = 10, .width = 3, .height = 1, .bits = 8, .body = {0xFF, 1}},
                 1, {1, 1, 1}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// Holds finished bytes instead of a file description, so a case can also be a file cut at any
// point.
struct DamagedCase {
  const char* name;
  Bytes bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class TgaDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(TgaDamaged, IsRefused) {
  const DamagedCase& c = GetParam();
  const auto path = tgatest::writeFile(std::string(c.name) + ".tga", c.bytes);
  EXPECT_EQ(ImageLoader::LoadTGA(path.string()), nullptr);
}

// Drops bytes from the end. The count must not exceed the size, since the unsigned subtraction
// would wrap to a huge length.
Bytes cut(Bytes bytes, std::size_t dropped) {
  bytes.resize(bytes.size() - dropped);
  return bytes;
}

// An 18-byte header and 3 pixel bytes less 10 leave 11, too few for the header. Raw packet 0x03
// promises four pixels, 12 bytes, but 3 follow. Run packet 0x80 fills one pixel of two and no
// packet comes after it. The colour map of 500 x 3 = 1500 bytes would end far past the file.
INSTANTIATE_TEST_SUITE_P(
    Files, TgaDamaged,
    testing::Values(
        DamagedCase{"Empty", {}},
        DamagedCase{"HeaderCutShort", cut(TgaFile{.width = 1, .height = 1, .body = {1, 2, 3}}.bytes(), 10)},
        DamagedCase{"PixelsCutShort", cut(TgaFile{.width = 2, .height = 2, .body = kBgr2x2}.bytes(), 1)},
        DamagedCase{"RunLengthCutShort",
                    TgaFile{.imageType = 10, .width = 2, .height = 2, .bits = 24, .body = {0x03, 1, 2, 3}}.bytes()},
        DamagedCase{"RunLengthPacketHeaderMissing",
                    TgaFile{.imageType = 10, .width = 2, .height = 1, .bits = 8, .body = {0x80, 1}}.bytes()},
        DamagedCase{"Depth15", TgaFile{.width = 1, .height = 1, .bits = 15, .body = {1, 2}}.bytes()},
        DamagedCase{"RunLengthDepth12", TgaFile{.imageType = 10, .width = 1, .height = 1, .bits = 12,
                                                .body = {0x80, 1, 2}}.bytes()},
        DamagedCase{"ColourMapped", TgaFile{.imageType = 1, .width = 1, .height = 1, .bits = 8, .colourMapType = 1,
                                            .colourMapLength = 1, .colourMapEntryBits = 24,
                                            .body = {1, 2, 3, 0}}.bytes()},
        DamagedCase{"ColourMapPastTheEnd", TgaFile{.width = 1, .height = 1, .bits = 24, .colourMapType = 1,
                                                   .colourMapLength = 500, .colourMapEntryBits = 24,
                                                   .body = {1, 2, 3}}.bytes()},
        DamagedCase{"HugeSizeInATinyFile", TgaFile{.width = 65535, .height = 65535, .bits = 32,
                                                   .body = {1, 2, 3, 4}}.bytes()},
        DamagedCase{"NoPixels", TgaFile{.width = 0, .height = 3, .bits = 8}.bytes()},
        DamagedCase{"HugeRunLengthInATinyFile", TgaFile{.imageType = 10, .width = 65535, .height = 65535,
                                                        .bits = 32, .body = {0xFF, 1, 2, 3, 4}}.bytes()}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// Run packets of 128 grey pixels: a few bytes claim a large image.
TgaFile greyRuns(std::uint16_t width, std::uint16_t height) {
  TgaFile file{.imageType = 11, .width = width, .height = height, .bits = 8};
  // The product is taken in 64 bits, as 65535 x 65535 does not fit a signed int. Taking off at
  // most what is left makes the count end at exactly 0 instead of wrapping: 200 pixels go 200, 72,
  // 0 and give two packets. The last run may reach past the image.
  for (std::uint64_t left = std::uint64_t{width} * height; left > 0; left -= std::min<std::uint64_t>(left, 128))
    file.body.insert(file.body.end(), {0xFF, 7});
  return file;
}

// The limit is inclusive and applies to each side alone: 4 x 4 loads, while 5 x 1 is refused
// although it has fewer pixels.
TEST(TgaLoad, SidesBeyondTheLimitAreRefused) {
  struct Case {
    std::uint16_t width, height;
    bool loads;
  };
  for (const Case c : {Case{4, 4, true}, Case{5, 1, false}, Case{1, 5, false}}) {
    const auto path = tgatest::writeFile("limited.tga", greyRuns(c.width, c.height).bytes());
    EXPECT_EQ(ImageLoader::LoadTGA(path.string(), 4) != nullptr, c.loads) << c.width << " x " << c.height;
  }
}

// 168 MB of raw one-pixel packets may rightly claim 65535 x 65535 pixels of
// 32 bits, 17 GB; the file is sparse, so it costs no disk.
TEST(TgaLoadDeathTest, MoreThanMemoryHoldsIsAFailedLoad) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reports a refused allocation as a fault";
#else
  const auto path = tgatest::writeFile(
      "huge_runs.tga", TgaFile{.imageType = 10, .width = 65535, .height = 65535, .bits = 32}.bytes());
  // The added bytes read as zeros, and a zero packet header means one raw pixel, so each packet
  // takes 5 bytes. Runs of 128 pixels could fill the claimed image from about 160 MB, so the file
  // is not too short for its size and the loader cannot refuse it on that ground.
  std::filesystem::resize_file(path, std::uint64_t{168} << 20);
  // In this style the child process starts the test program afresh and runs this test again up to
  // the death check, instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Runs in the child, because a lowered hard limit cannot be raised again by an ordinary process
  // and would bind the tests that follow. The pixels need 65535 x 65535 x 4 bytes, about 17 GB, so
  // allocating them fails under 8 GB. Exit code 0 stands for a null result; an escaped exception
  // would end the child differently.
  const auto loadWithLittleMemory = [&path] {
    const rlim_t eightGigabytes = rlim_t{8} << 30;
    const rlimit limit{eightGigabytes, eightGigabytes};
    setrlimit(RLIMIT_AS, &limit);
    std::exit(ImageLoader::LoadTGA(path.string()) == nullptr ? 0 : 1);
  };
  EXPECT_EXIT(loadWithLittleMemory(), testing::ExitedWithCode(0), "");
#endif
}

TEST(TgaLoad, MissingFileIsRefused) {
  EXPECT_EQ(ImageLoader::LoadTGA((std::filesystem::temp_directory_path() / "no_such_image.tga").string()), nullptr);
}

TEST(TgaLoad, ShippedCrosshairLoads) {
  const std::unique_ptr<tImageTGA> image =
      ImageLoader::LoadTGA(sys::resourcePath("Textures/Crosshairsnew2.tga").string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->channels, 4);
  EXPECT_EQ(image->sizeX, 64);
  EXPECT_EQ(image->sizeY, 64);
}

// Saving swaps red and blue inside the caller's buffer, so a caller that still needs RGB must keep
// a copy. Loading swaps them back, which is why the result equals the initial values, written out
// again here because the buffer no longer holds them. Rows of 3 x 3 = 9 bytes would also show up
// any padding.
TEST(TgaSave, WrittenFileLoadsBackAndTheBufferIsLeftInBgr) {
  unsigned char pixels[] = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16};
  const auto path = tgatest::writeFile("saved24.tga", {});
  ASSERT_EQ(ImageLoader::tgaSave(path.string(), 3, 2, 24, pixels), 1);
  EXPECT_EQ(Bytes(pixels, pixels + 6), (Bytes{1, 2, 3, 4, 5, 6}));
  const std::unique_ptr<tImageTGA> image = ImageLoader::LoadTGA(path.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->channels, 3);
  EXPECT_EQ(image->sizeX, 3);
  EXPECT_EQ(image->sizeY, 2);
  EXPECT_EQ(image->data, (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}));
}

// One byte per pixel has nothing to swap, so the values come back as they were given.
TEST(TgaSave, GreyImageLoadsBack) {
  unsigned char pixels[] = {10, 20, 30, 40};
  const auto path = tgatest::writeFile("saved8.tga", {});
  ASSERT_EQ(ImageLoader::tgaSave(path.string(), 2, 2, 8, pixels), 1);
  const std::unique_ptr<tImageTGA> image = ImageLoader::LoadTGA(path.string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->channels, 1);
  EXPECT_EQ(image->data, (Bytes{10, 20, 30, 40}));
}

// The unchanged pixel shows that a failed open returns before the channel swap. The result is 0
// here and 1 after a successful save.
TEST(TgaSave, UnopenableFileSaysSoAndReturnsZero) {
  unsigned char pixel[] = {1, 2, 3};
  testconsole::capture();
  const int result = ImageLoader::tgaSave("/nonexistent-folder/image.tga", 1, 1, 24, pixel);
  EXPECT_EQ(testconsole::captured(), "open error\n");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Bytes(pixel, pixel + 3), (Bytes{1, 2, 3}));
}

}  // namespace
