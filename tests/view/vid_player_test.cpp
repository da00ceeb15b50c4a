/*
 * Tests the video player in two parts. The first needs no GL context: it feeds elapsed
 * milliseconds to Update and checks the frame index, including the restart at the end and files
 * that cannot be opened. The second draws into a framebuffer and reads pixels back to check
 * orientation, colours, texture uploads and the GL state left behind. The player draws with the
 * texture that is bound at the time, so the fixture creates and binds one beforehand.
 */
#include "view/vid_player.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gl_context.h"
#include "png_screenshot.h"
#include "platform/system/paths.h"
#include "platform/ui/scripted_prompter.h"

namespace {

const std::string kClip = sys::resourcePath("Video/Movie_0004.avi").string();

TEST(VidPlayerTime, TwentyFiveFramesPerSecondGiveFortyMillisecondsAFrame) {
  VidPlayer player;
  player.OpenAVI(kClip);
  ASSERT_EQ(player.frameCount, 100);
  EXPECT_EQ(player.msPerFrame, 40);
  EXPECT_EQ(player.frameWidth, 384);
  EXPECT_EQ(player.frameHeight, 288);
  // Updates add up: 1000 / 40 is frame 25, and 1000 + 2999 = 3999 ms still falls in frame 99, the
  // last of 100.
  player.Update(1000);
  EXPECT_EQ(player.currentFrame, 25);
  player.Update(2999);
  EXPECT_EQ(player.currentFrame, 99);
  EXPECT_EQ(player.elapsedMs, 3999);
}

TEST(VidPlayerTime, PastTheLastFrameTheVideoStartsAgain) {
  VidPlayer player;
  player.OpenAVI(kClip);
  player.Update(3990);
  // 3990 + 20 = 4010 ms is past the clip's 100 * 40 = 4000 ms. The time restarts at 0; the 10 ms
  // left over are not carried into the next round.
  player.Update(20);
  EXPECT_EQ(player.currentFrame, 0);
  EXPECT_EQ(player.elapsedMs, 0);
}

// The first idle frame hands over the whole time since the machine started.
TEST(VidPlayerTime, AWholeTickCountDoesNotOverflow) {
  VidPlayer player;
  player.OpenAVI(kClip);
  player.Update(2000);
  // The sum of 4294002000 still fits an unsigned 32-bit integer but lies far beyond a signed one,
  // where it would turn negative and give a negative frame index.
  player.Update(4'294'000'000u);
  EXPECT_EQ(player.currentFrame, 0);
  EXPECT_EQ(player.elapsedMs, 0);
}

// The file is written when the parameter list is built, before a test opens it.
std::string damagedClip() {
  const auto path = std::filesystem::temp_directory_path() / "corvane_damaged.avi";
  std::ofstream(path, std::ios::binary) << "RIFF\x10\x00\x00\x00" "AVI not really a video";
  return path.string();
}

// The path is a std::string because one of the cases gets it from a function at run time.
struct InertCase {
  const char* name;
  std::string path;
};

void PrintTo(const InertCase& c, std::ostream* os) { *os << c.name; }

class VidPlayerInert : public testing::TestWithParam<InertCase> {};

TEST_P(VidPlayerInert, FileThatFailsToOpenIsReportedOnceAndLeavesThePlayerInert) {
  // The prompter is created before the player opens the file, so that it is there to record the
  // message.
  ui::ScriptedPrompter prompter;
  VidPlayer player;
  player.OpenAVI(GetParam().path);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Failed To Open The AVI Stream");
  EXPECT_EQ(prompter.messages()[0].caption, "Error");
  EXPECT_EQ(prompter.messages()[0].buttons, ui::Buttons::OK);
  EXPECT_EQ(prompter.messages()[0].icon, ui::Icon::Warning);
  // Time passed to a player without a clip must not move it, nor divide by its frame count of 0.
  player.Update(1000);
  EXPECT_EQ(player.currentFrame, 0);
  EXPECT_EQ(player.frameCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, VidPlayerInert,
                         testing::Values(InertCase{"Missing", "Video/NoSuchMovie.avi"},
                                         InertCase{"Damaged", damagedClip()}),
                         [](const testing::TestParamInfo<InertCase>& info) { return info.param.name; });

// The quad drawn into an 800 x 800 framebuffer with the idle screen's 2D
// projection centred on it.
class VidPlayerDrawing : public testgl::GLContextTest {
 protected:
  static constexpr int kSize = 800;

  void SetUp() override {
    testgl::GLContextTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to stop by itself
    // before it makes GL calls.
    if (IsSkipped()) return;
    testgl::bindFramebuffer(kSize);
    glViewport(0, 0, kSize, kSize);
    glGenTextures(1, &texture_);
    // The texture stays bound for the whole test; the player uploads to it and the tests change
    // its texels directly.
    glBindTexture(GL_TEXTURE_2D, texture_);
    // GL_REPLACE shows the texels unchanged, whatever the current colour is, so pixels can be
    // compared with the clip's colours.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, 0, kSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Moves the origin to the middle of the framebuffer, so a quad drawn around 0, 0 has its
    // centre at pixel 400, 400.
    glTranslatef(kSize / 2, kSize / 2, 0);
  }
  void TearDown() override {
    glDeleteTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  void drawFrame(VidPlayer& player) {
    // The white background makes pixels the quad does not cover easy to tell from the clip.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    player.Draw();
  }

  static std::array<int, 3> pixel(int x, int y) {
    unsigned char rgb[3];
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
  }

  // Covers x 200 to 599 and y 250 to 549, well inside the quad, so comparing two of these blocks
  // compares video content and no background.
  static std::vector<unsigned char> middleOfTheQuad() {
    std::vector<unsigned char> pixels(400 * 300 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(200, 250, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  GLuint texture_ = 0;
};

TEST_F(VidPlayerDrawing, ShowsTheFrameInItsColoursTheRightWayUp) {
  VidPlayer player;
  ASSERT_TRUE(player.Initialize());
  ASSERT_EQ(player.frameCount, 100);
  drawFrame(player);
  // The clip has an orange band along its top and an azure one along its
  // bottom; the quad spans y 112 to 688.
  const std::array<int, 3> top = pixel(400, 680);
  // Window y counts upwards from the lower edge, so y = 120 is in the clip's bottom band and y =
  // 680 in its top band.
  const std::array<int, 3> bottom = pixel(400, 120);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 80);
  EXPECT_LT(bottom[0], 60);
  EXPECT_GT(bottom[2], 200);
  const std::array<int, 3> outside = pixel(400, 20);
  EXPECT_EQ(outside, (std::array<int, 3>{255, 255, 255}));
  EXPECT_NE(pixel(400, 400), (std::array<int, 3>{255, 255, 255}));
  // The relative name puts the picture into the test's working directory.
  EXPECT_TRUE(testgl::saveScreenshot("idle_screen_video.png", kSize, kSize));
}

TEST_F(VidPlayerDrawing, FrameAdvancesWithTime) {
  VidPlayer player;
  player.Initialize();
  drawFrame(player);
  const std::vector<unsigned char> first = middleOfTheQuad();
  // 1000 ms lead to frame 25. The 3000 ms added later bring the total to exactly 4000, which
  // already counts as past the end.
  player.Update(1000);
  drawFrame(player);
  EXPECT_NE(middleOfTheQuad(), first);
  player.Update(3000);  // past the end: frame 0 again
  drawFrame(player);
  EXPECT_EQ(middleOfTheQuad(), first);
}

// A frame goes up once: drawing it again leaves the texture as it is.
TEST_F(VidPlayerDrawing, FrameIsUploadedOnlyWhenTheIndexChanges) {
  VidPlayer player;
  player.Initialize();
  // 200 / 40 gives frame 5. The 39 ms that follow make 239, still frame 5, and one more makes 240,
  // which is frame 6.
  player.Update(200);
  drawFrame(player);
  // Texels around the middle, under the framebuffer's centre pixel.
  std::vector<unsigned char> magenta;
  // 64 texels of 3 bytes; a row of 8 takes 24 bytes, a multiple of 4, so the default unpack
  // alignment fits.
  for (int i = 0; i < 8 * 8; ++i) magenta.insert(magenta.end(), {255, 0, 255});
  glTexSubImage2D(GL_TEXTURE_2D, 0, 1020, 1020, 8, 8, GL_RGB, GL_UNSIGNED_BYTE, magenta.data());
  player.Update(39);  // still frame 5
  drawFrame(player);
  // Magenta survives as long as the player uploads nothing; a fresh upload of frame 5 would have
  // covered it.
  EXPECT_EQ(pixel(400, 400), (std::array<int, 3>{255, 0, 255}));
  player.Update(1);  // frame 6
  drawFrame(player);
  EXPECT_NE(pixel(400, 400), (std::array<int, 3>{255, 0, 255}));
}

TEST_F(VidPlayerDrawing, WhatIsDrawnAfterTheQuadKeepsItsOwnColour) {
  VidPlayer player;
  player.Initialize();
  drawFrame(player);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  // Draw() leaves the depth test on, so it is switched off here to keep depth from deciding
  // whether the red quad shows.
  glDisable(GL_DEPTH_TEST);
  glColor3f(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex2f(-50, -50);
  glVertex2f(50, -50);
  glVertex2f(50, 50);
  glVertex2f(-50, 50);
  glEnd();
  // Pure red shows that texturing is off: with GL_REPLACE a texture still enabled would hide the
  // current colour.
  EXPECT_EQ(pixel(400, 400), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(VidPlayerDrawing, InertPlayerDrawsTheTextureItWasGiven) {
  const unsigned char green[] = {0, 255, 0};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A 1 x 1 image is a complete mipmap chain by itself, so it can be sampled under any minifying
  // filter.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, green);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Takes up the message about the file that fails to open.
  ui::ScriptedPrompter prompter;
  VidPlayer player;
  player.Initialize("Video/NoSuchMovie.avi");
  player.Update(500);
  drawFrame(player);
  // The quad is still drawn without a clip, and the green texel shows that the player left the
  // bound texture's image alone.
  EXPECT_EQ(pixel(400, 400), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
