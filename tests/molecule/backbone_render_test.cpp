/*
 * Draws backbone traces with OpenGL into an offscreen buffer and checks the pixels that come back.
 * A test builds a trace from positions and chain names, draw() renders it and reads the buffer
 * into a Picture, and the Picture answers questions in scene units. The order in traceOf matters:
 * the display lists are made first, then the nodes are added, then the distances are worked out,
 * on which it depends whether a pair is drawn. All of it needs the current GL context that the
 * base fixture stands for.
 */
#include <GL/glew.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gl_context.h"
#include "molecule/backbone.h"

namespace {

// The trace is drawn into a framebuffer of its own under an orthographic view
// of +-kHalfSpan scene units, kPixelsPerUnit pixels to the unit, looking down
// the z axis, and read back.
constexpr int kHalfSpan = 50;
constexpr int kPixelsPerUnit = 4;
// 2 * 50 * 4 = 400 pixels a side.
constexpr int kSize = 2 * kHalfSpan * kPixelsPerUnit;

// Holds RGBA bytes with the bottom row first, as glReadPixels delivers them, so rows grow with y.
// Black counts as not drawn, so a black object would be invisible to the extent methods.
class Picture {
 public:
  explicit Picture(std::vector<unsigned char> rgba) : rgba_(std::move(rgba)) {}

  // Colour at a scene point in the z = 0 plane, channels 0..1.
  Vector3d colourAt(float x, float y) const {
    // The point must lie in [-50, 50) on both axes, as nothing checks the index.
    const unsigned char* p = pixel(toPixel(x), toPixel(y));
    return Vector3d(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
  }
  bool empty() const {
    for (unsigned char c : rgba_)
      if (c != 0) return false;
    return true;
  }
  // Scene-unit extent of everything drawn along x on the row through y.
  std::pair<float, float> extentAlongRow(float y) const {
    // Keeps the first and last drawn pixel, and gaps between them go unnoticed. A blank row leaves
    // both at -1 and returns (-50.25, -50).
    int first = -1, last = -1;
    for (int px = 0; px < kSize; ++px)
      if (drawn(px, toPixel(y))) {
        if (first < 0) first = px;
        last = px;
      }
    // One is added to the last pixel to get its far edge, so that the extent covers whole pixels.
    return {toUnits(first), toUnits(last + 1)};
  }
  std::pair<float, float> extentAlongColumn(float x) const {
    int first = -1, last = -1;
    for (int py = 0; py < kSize; ++py)
      if (drawn(toPixel(x), py)) {
        if (first < 0) first = py;
        last = py;
      }
    return {toUnits(first), toUnits(last + 1)};
  }

 private:
  static int toPixel(float units) {
    // Rounds down rather than toward zero. For example -2.2 gives floor(47.8 * 4) = 191, which
    // toUnits turns back into -2.25, the pixel's left edge.
    return static_cast<int>(std::floor((units + kHalfSpan) * kPixelsPerUnit));
  }
  static float toUnits(int px) { return static_cast<float>(px) / kPixelsPerUnit - kHalfSpan; }
  const unsigned char* pixel(int px, int py) const { return &rgba_[4 * (py * kSize + px)]; }
  bool drawn(int px, int py) const {
    const unsigned char* p = pixel(px, py);
    return p[0] != 0 || p[1] != 0 || p[2] != 0;
  }
  std::vector<unsigned char> rgba_;
};

// Sets up viewport, projection and model view afresh, so a picture does not depend on the matrices
// left by an earlier one.
Picture draw(Backbone& backbone, bool colourByChain) {
  testgl::bindFramebuffer(kSize);
  glViewport(0, 0, kSize, kSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Alpha must be cleared to 0 too, because Picture::empty() looks at all four channels.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  backbone.render({}, colourByChain);
  // A row is 1600 bytes, a multiple of every pack alignment GL allows, so the rows arrive without
  // padding.
  std::vector<unsigned char> rgba(4 * kSize * kSize);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return Picture(std::move(rgba));
}

void expectColour(const Vector3d& actual, const Vector3d& expected, const std::string& where) {
  // An 8-bit channel cannot hold every value: 0.3 * 255 = 76.5 is stored as 76 or 77. The
  // tolerance of one and a half steps allows for that.
  EXPECT_TRUE(Vector3d::isEqual(actual, expected, 1.5f / 255.0f))
      << where << ": " << actual.x << " " << actual.y << " " << actual.z;
}

using Nodes = std::vector<std::pair<Vector3d, std::string>>;

class BackboneRender : public testgl::GLContextTest {
 protected:
  static Backbone traceOf(const Nodes& nodes) {
    Backbone backbone;
    backbone.init();
    for (const auto& [position, chain] : nodes) backbone.addCoord(position, chain);
    backbone.calcDistances();
    return backbone;
  }
};

TEST_F(BackboneRender, InitBuildsTwoDisplayLists) {
  Backbone backbone;
  backbone.init();
  EXPECT_TRUE(glIsList(backbone.cylinderList));
  EXPECT_TRUE(glIsList(backbone.sphereList));
  EXPECT_NE(backbone.cylinderQuadric, nullptr);
  EXPECT_NE(backbone.sphereQuadric, nullptr);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BackboneRender, PairAtCAlphaSpacingDrawsSphereAndCylinderToTheNextNode) {
  constexpr float kTolerance = 0.5f;
  // Whichever way the pair lies, the cylinder (38 units) reaches the next
  // node and the sphere (radius 2.2) stands round the first.
  for (float sign : {1.0f, -1.0f}) {
    Backbone along = traceOf({{{0, 0, 0}, "A"}, {{sign * 38, 0, 0}, "A"}});
    // With a negative sign the trace runs the other way, so the sphere's end is on the right and
    // the cylinder's on the left. The second node has no sphere of its own: one would reach 40.2,
    // beyond the tolerance.
    const auto [left, right] = draw(along, true).extentAlongRow(0.0f);
    EXPECT_NEAR(sign > 0 ? left : right, sign * -2.2f, kTolerance);
    EXPECT_NEAR(sign > 0 ? right : left, sign * 38.0f, kTolerance);

    Backbone up = traceOf({{{0, 0, 0}, "A"}, {{0, sign * 38, 0}, "A"}});
    const auto [bottom, top] = draw(up, true).extentAlongColumn(0.0f);
    EXPECT_NEAR(sign > 0 ? bottom : top, sign * -2.2f, kTolerance);
    EXPECT_NEAR(sign > 0 ? top : bottom, sign * 38.0f, kTolerance);
  }
  // On a diagonal the middle of the segment is covered.
  Backbone diagonal = traceOf({{{0, 0, 0}, "A"}, {{21.94f, 21.94f, 21.94f}, "A"}});
  // 21.94 * sqrt(3) is about 38, so the pair has the usual spacing. Seen along z its middle falls
  // at about (11, 11).
  const Picture picture = draw(diagonal, true);
  expectColour(picture.colourAt(11.0f, 11.0f), Vector3d(0, 0, 1), "segment middle");
  expectColour(picture.colourAt(-11.0f, 11.0f), Vector3d(0, 0, 0), "off the segment");
}

TEST_F(BackboneRender, PairsOutsideTheDistanceWindowDrawNothing) {
  // Both bounds are exclusive: 30 and 40 units, or 3.0 and 4.0 Å, draw nothing either.
  for (float spacing : {29.0f, 42.0f, 30.0f, 40.0f}) {
    Backbone backbone = traceOf({{{0, 0, 0}, "A"}, {{spacing, 0, 0}, "A"}});
    EXPECT_TRUE(draw(backbone, true).empty()) << spacing;
  }
  Backbone empty;
  empty.init();
  // Culling is switched off first so that a render call that turned it on would show.
  glDisable(GL_CULL_FACE);
  EXPECT_TRUE(draw(empty, true).empty());
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "an empty trace leaves the state alone";
}

// Ten chains of one drawn pair each, stacked 10 units apart; each chain starts
// where the last ended, so the pairs across chains (1 Å) draw nothing.
Nodes tenChains() {
  Nodes nodes;
  for (int k = 0; k < 10; ++k) {
    const float y = -45.0f + 10.0f * static_cast<float>(k);
    // Alternate chains run in opposite directions. If all ran left to right, the jump from (19,
    // -45) to (-19, -35) would be about 39.3 units, inside the drawing window, and would appear as
    // a stray segment.
    const float from = k % 2 == 0 ? -19.0f : 19.0f;
    const std::string id(1, static_cast<char>('A' + k));
    nodes.push_back({{from, y, 0}, id});
    nodes.push_back({{-from, y, 0}, id});
  }
  return nodes;
}

TEST_F(BackboneRender, ChainsTakeThePaletteInTurnAndStartAgainAfterNine) {
  // The tenth entry repeats the first, as the palette has nine colours.
  const Vector3d palette[] = {{0, 0, 1},      {1, 0, 0},    {0, 1, 1},      {0.3f, 1, 0},
                              {0.8f, 0, 1},   {0, 0.5f, 1}, {0.5f, 0, 1},   {0.8f, 0.3f, 0},
                              {0.6f, 0.7f, 1}, {0, 0, 1}};
  Backbone backbone = traceOf(tenChains());
  const Picture coloured = draw(backbone, true);
  const Picture grey = draw(backbone, false);
  for (int k = 0; k < 10; ++k) {
    const float y = -45.0f + 10.0f * static_cast<float>(k);
    expectColour(coloured.colourAt(0.0f, y), palette[k], "chain " + std::to_string(k));
    expectColour(grey.colourAt(0.0f, y), Vector3d(0.5f, 0.5f, 0.5f), "grey " + std::to_string(k));
    // Halfway between two rows is clear of spheres of radius 2.2. The last chain is left out
    // because y = 50 would be pixel row 400, one past the buffer.
    if (k < 9) expectColour(coloured.colourAt(0.0f, y + 5.0f), Vector3d(0, 0, 0), "between chains");
  }
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "culling is on again after drawing";
}

}  // namespace
