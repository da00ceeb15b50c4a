/*
 * Checks how GLChecks decides whether GLSL can be used and what it prints on the way. The first
 * tests pass a hand-filled DriverInfo to checkDriver, so they need no OpenGL context and can pose
 * as any renderer. The GLChecksOnThisDriver tests ask the real driver through the context their
 * fixture makes current, and are skipped when there is none. In both groups the printed text is
 * collected between testconsole::capture() and captured().
 */
#include "tests/support/console_capture.h"
#include "view/gl_checks.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gl_context.h"

namespace {

DriverInfo fullDriver(const std::string& renderer) {
  // The values are matched to the fields of DriverInfo by position, and swapped flags would still
  // compile, so a change in the field order must be followed here.
  return DriverInfo{"Mesa", renderer, "4.5 (Compatibility Profile) Mesa", "4.50", true, true, true, true, true};
}

struct RendererCase {
  const char* name;
  const char* renderer;
  bool version20;
  // The result expected from checkDriver.
  bool glsl;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RendererCase; failures then show the case name instead of raw bytes.
void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }

class GLSLDecision : public testing::TestWithParam<RendererCase> {};

TEST_P(GLSLDecision, FollowsTheRendererAndTheVersion) {
  const RendererCase& c = GetParam();
  DriverInfo driver = fullDriver(c.renderer);
  driver.version20 = c.version20;
  testconsole::capture();
  EXPECT_EQ(GLChecks::checkDriver(driver), c.glsl);
  const std::string printed = testconsole::captured();
  EXPECT_NE(printed.find(std::string("OpenGL Renderer: ") + c.renderer + "\n"), std::string::npos) << printed;
  // An Intel renderer ends the check before the GLSL version is printed.
  const bool intel = std::string(c.name).rfind("Intel", 0) == 0;
  // The expectation hangs on the case name, so a new Intel row needs a name starting with "Intel".
  // The glsl field could not replace it: BelowVersion20 is refused and still prints the version.
  EXPECT_EQ(printed.find("Found GLSL Version: 4.50\n\n") != std::string::npos, !intel) << printed;
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Renderers, GLSLDecision,
    testing::Values(RendererCase{"Software", "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
                    RendererCase{"BelowVersion20", "llvmpipe (LLVM 15.0.6, 256 bits)", false, false},
                    RendererCase{"IntelInTheMiddle", "Mesa Intel(R) UHD Graphics 620", true, false},
                    RendererCase{"IntelLowerCase", "GMA intel 950", true, false},
                    RendererCase{"IntelUpperCase", "INTEL HD 3000", true, false}),
    [](const testing::TestParamInfo<RendererCase>& info) { return info.param.name; });

TEST(GLSLDecision, MissingExtensionsAreWarnedAboutWithoutChangingTheResult) {
  DriverInfo driver = fullDriver("llvmpipe");
  driver.geometryShader4 = false;
  driver.shaderObjects = false;
  testconsole::capture();
  EXPECT_TRUE(GLChecks::checkDriver(driver));
  const std::string printed = testconsole::captured();
  EXPECT_NE(printed.find("[WARNING] GL_ARB_geometry_shader4 extension is not available!\n"), std::string::npos);
  EXPECT_NE(printed.find("[WARNING] GL_ARB_shader_objects extension is not available!\n"), std::string::npos);
  // An extension that is present is not mentioned at all.
  EXPECT_EQ(printed.find("GL_ARB_vertex_shader"), std::string::npos);
}

class GLChecksOnThisDriver : public testgl::GLContextTest {};

TEST_F(GLChecksOnThisDriver, SoftwareRendererRunsGLSL) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Dropping the first letter lets one search match both "Intel" and "intel".
  if (renderer.find("ntel") != std::string::npos || renderer.find("NTEL") != std::string::npos)
    GTEST_SKIP() << "an Intel renderer runs without GLSL";
  GLChecks checks;
  EXPECT_TRUE(checks.checkOpenGLExtensions());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The warnings follow the driver's own list: Mesa's software renderer lists
// no GL_EXT_geometry_shader4, though it resolves every name asked for.
TEST_F(GLChecksOnThisDriver, ExtensionsAreTakenFromTheDriversList) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  std::set<std::string> listed;
  for (GLint i = 0; i < count; ++i) listed.insert(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)));
  // The last name is in no driver's list and checks that an unknown extension is denied.
  for (const char* name : {"GL_ARB_fragment_shader", "GL_ARB_vertex_shader", "GL_EXT_geometry_shader4",
                           "GL_ARB_shader_objects", "GL_EXT_gpu_shader4", "GL_NO_such_extension"})
    EXPECT_EQ(driverOffers(name), listed.count(name) == 1) << name;
  testconsole::capture();
  GLChecks().checkOpenGLExtensions();
  const std::string printed = testconsole::captured();
  EXPECT_EQ(printed.find("[WARNING] GL_ARB_geometry_shader4 extension is not available!") != std::string::npos,
            listed.count("GL_EXT_geometry_shader4") == 0)
      << printed;
}

TEST_F(GLChecksOnThisDriver, FramebufferWithoutStereoIsReported) {
  GLChecks checks;
  // Set beforehand so that the final check proves the query itself cleared it.
  checks.quadBufferSupported = true;
  testconsole::capture();
  EXPECT_FALSE(checks.queryStereoBuffer());
  EXPECT_EQ(testconsole::captured(), "Quad Buffer Stereo Support NOT Detected\n");
  EXPECT_FALSE(checks.quadBufferSupported);
}

}  // namespace
