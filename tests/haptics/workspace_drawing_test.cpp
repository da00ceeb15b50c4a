// The workspace box and the cursor as GL receives them: each element's
// colour read back through GL feedback, in drawing order, and the frame's
// wait for one servo tick, which returns whatever state the loop is in.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "device_fixture.h"
#include "glyphs/atom_glyphs.h"

namespace haptictest {
namespace {

constexpr float kSpan = 100.0f;

struct FeedbackPolygon {
  float r, g, b;
  std::vector<Vector3d> vertices;  // window coordinates
};

// Flat-coloured polygons of the drawing, in order, in a view of +-kSpan
// mapped to a 200 x 200 viewport.
std::vector<FeedbackPolygon> drawnPolygons(const std::function<void()>& draw) {
  testgl::bindFramebuffer(64);
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kSpan, kSpan, -kSpan, kSpan, -kSpan, kSpan);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  std::vector<GLfloat> buffer(1 << 22);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  std::vector<FeedbackPolygon> polygons;
  for (GLint i = 0; i < used;) {
    const int token = static_cast<int>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) break;  // only polygons are drawn here
    const int n = static_cast<int>(buffer[i++]);
    FeedbackPolygon polygon{buffer[i + 3], buffer[i + 4], buffer[i + 5], {}};
    for (int v = 0; v < n; ++v, i += 7) polygon.vertices.emplace_back(buffer[i], buffer[i + 1], buffer[i + 2]);
    polygons.push_back(polygon);
  }
  return polygons;
}

char colourCode(const FeedbackPolygon& p) {
  const struct {
    char code;
    float r, g, b;
  } kColours[] = {{'Y', 1, 1, 0}, {'A', 0.5f, 0.5f, 0.5f}, {'G', 0, 1, 0}, {'R', 1, 0, 0}, {'K', 0, 0, 0}};
  for (const auto& c : kColours)
    if (p.r == c.r && p.g == c.g && p.b == c.b) return c.code;
  return '?';
}

struct WallCase {
  const char* name;
  bool entered;
  std::vector<int> flags;  // z-min 0, z-max 1, x-min 2, x-max 3, y-max 4, y-min 5
  std::string corners;     // in drawing order
  std::string edges;       // edges 1 to 12
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WorkspaceColours : public DeviceTest, public testing::WithParamInterface<WallCase> {};

TEST_P(WorkspaceColours, CornersAndEdgesTakeTheColoursOfTheDecidingWall) {
  startSteppedDevice();
  const WallCase& c = GetParam();
  device->firstEntry = c.entered;
  for (int flag : c.flags) device->wallFlags[flag] = true;
  const std::size_t perCorner = drawnPolygons([&] { glCallList(device->cornerList); }).size();
  const std::size_t perEdge = drawnPolygons([&] { glCallList(device->edgeList); }).size();
  ASSERT_GT(perCorner, 0u);
  ASSERT_GT(perEdge, 0u);
  const std::vector<FeedbackPolygon> box = drawnPolygons([&] { device->renderWorkspace(true); });
  ASSERT_EQ(box.size(), 8 * perCorner + 12 * perEdge);
  std::string corners, edges;
  for (int k = 0; k < 8; ++k) corners += colourCode(box[k * perCorner]);
  for (int k = 0; k < 12; ++k) edges += colourCode(box[8 * perCorner + k * perEdge]);
  EXPECT_EQ(corners, c.corners);
  EXPECT_EQ(edges, c.edges);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WorkspaceColours,
    testing::Values(WallCase{"BeforeTheFirstEntry", false, {}, "YYYYYYYY", "YYYYYYYYYYYY"},
                    WallCase{"AfterTheFirstEntry", true, {}, "AAAAAAAA", "AAAAAAAAAAAA"},
                    WallCase{"XMinDecidesOverOtherWalls", true, {5, 2, 1}, "GRGRGRGR", "GGGGRRRRRRRR"},
                    WallCase{"YMinAloneBlackensThreeEdges", true, {5}, "GGRRGGRR", "GRRRGGRRKGKK"},
                    WallCase{"ZMax", true, {1, 4}, "RRRRGGGG", "RRGRRGGRRRRG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, WithShowOffNothingIsDrawnAndLightingStaysOn) {
  startSteppedDevice();
  bool lit = false;
  const std::size_t drawn = drawnPolygons([&] {
                              glEnable(GL_LIGHTING);
                              device->renderWorkspace(false);
                              lit = glIsEnabled(GL_LIGHTING);
                            }).size();
  EXPECT_EQ(drawn, 0u);
  EXPECT_TRUE(lit);
}

// The cursor is the radius-6 sphere scaled by the display zoom, at the
// cursor; the tool's window position is recorded; and the frame's wait for
// a servo tick returns with the loop stepped by hand (no thread ticks).
TEST_F(DeviceTest, TheCursorIsABlueSphereOfSixTimesTheZoomAndTheFrameGoesOn) {
  startSteppedDevice();
  AtomGlyphs::makeList();
  device->cameraZoom = 1.5f;
  device->cursorWorld = Vector3d(10.0f, 20.0f, 0.0f);
  const std::vector<FeedbackPolygon> cursor = drawnPolygons([&] { device->renderElasticNetworkGraphics(); });
  ASSERT_FALSE(cursor.empty());
  // The sphere's bands run from pole to pole along y.
  float top = -1e9f, bottom = 1e9f;
  for (const FeedbackPolygon& p : cursor) {
    EXPECT_EQ(p.b, 1.0f);
    for (const Vector3d& v : p.vertices) top = std::max(top, v.y), bottom = std::min(bottom, v.y);
  }
  EXPECT_NEAR((top - bottom) / 2.0f, 9.0f, 0.01f);  // window units are scene units here
  EXPECT_NEAR((top + bottom) / 2.0f, 120.0f, 0.01f);
}

// No device is open: the layer refuses the frame's wait at once instead of
// queuing it for a loop that never ticks, and the cursor is drawn all the
// same.
TEST_F(DeviceTest, WithoutAnOpenDeviceTheFrameDoesNotWaitForATick) {
  hdal::sim::useBackend(hdal::sim::Backend::None);
  AtomGlyphs::makeList();
  device->cameraZoom = 1.0f;
  device->cursorWorld = Vector3d(10.0f, 20.0f, 0.0f);
  const std::vector<FeedbackPolygon> cursor = drawnPolygons([&] { device->renderElasticNetworkGraphics(); });
  EXPECT_EQ(hdlGetError(), HDL_ERROR_NO_DEVICE);
  EXPECT_EQ(hdal::sim::tickCount(), 0u);
  ASSERT_FALSE(cursor.empty());
  for (const FeedbackPolygon& p : cursor) EXPECT_EQ(p.b, 1.0f);
}

}  // namespace
}  // namespace haptictest
