/*
 * Decodes frames of a video resource and compares their bytes, to show that a frame does not
 * depend on the order of reading. Each test has its own reader, opened in SetUp. Indices outside
 * the video and reads from a closed reader must be refused.
 */
#include "view/avi_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/paths.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

class AviReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // If opening fails, this fatal assertion keeps the test body from running.
    ASSERT_EQ(reader.open(sys::resourcePath("Video/Movie_0004.avi").string()), AviReader::OpenResult::Opened);
  }

  std::vector<unsigned char> frame(AviReader& from, int index) {
    std::vector<unsigned char> rgb(kWidth * kHeight * 3);
    // ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(from.readFrame(index, rgb.data(), kWidth, kHeight)) << index;
    return rgb;
  }

  AviReader reader;
};

TEST_F(AviReaderTest, FrameIsTheSameWhetherReachedForwardOrByGoingBack) {
  AviReader fresh;
  ASSERT_EQ(fresh.open(sys::resourcePath("Video/Movie_0004.avi").string()), AviReader::OpenResult::Opened);
  const std::vector<unsigned char> tenth = frame(fresh, 10);
  frame(reader, 60);
  EXPECT_EQ(frame(reader, 10), tenth);
  // Frame 11 must differ, or the equal frames would prove little.
  EXPECT_NE(frame(reader, 11), tenth);
  EXPECT_EQ(frame(reader, 10), tenth);
}

TEST_F(AviReaderTest, LastFrameDecodesAndIndicesOutsideTheVideoDoNot) {
  frame(reader, reader.frameCount() - 1);
  std::vector<unsigned char> rgb(kWidth * kHeight * 3);
  EXPECT_FALSE(reader.readFrame(reader.frameCount(), rgb.data(), kWidth, kHeight));
  EXPECT_FALSE(reader.readFrame(-1, rgb.data(), kWidth, kHeight));
  // The refused reads leave the reader usable.
  EXPECT_TRUE(reader.readFrame(0, rgb.data(), kWidth, kHeight));
}

TEST_F(AviReaderTest, ClosedReaderHasNoFrames) {
  reader.close();
  EXPECT_FALSE(reader.isOpen());
  EXPECT_EQ(reader.frameCount(), 0);
  EXPECT_EQ(reader.durationMs(), 0);
  std::vector<unsigned char> rgb(kWidth * kHeight * 3);
  EXPECT_FALSE(reader.readFrame(0, rgb.data(), kWidth, kHeight));
}

}  // namespace
