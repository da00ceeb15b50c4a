/*
 * Builds GLSL programs from shipped, missing, broken and rewritten source files and checks the
 * link state, the console messages and the shading they give. The fixture's load() starts console
 * capture, builds and returns the program with its printed text, so most tests judge a build by
 * both. The sphere tests go further: they draw the same scene through the program and through the
 * fixed pipeline into a framebuffer and read pixels back. They share one GL state machine, so each
 * draw sets the state it needs and switches off the lighting and culling it enabled.
 */
#include "tests/support/console_capture.h"
#include "view/shader_handler.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gl_context.h"
#include "platform/system/paths.h"
#include "png_screenshot.h"
#include "view/shader_object.h"

namespace {

namespace fs = std::filesystem;

std::string shipped(const std::string& name) { return sys::resourcePath("Shaders/" + name).string(); }

// Binary mode keeps every byte, carriage returns included, which the newline test relies on when
// it compares text. A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The folder is the same on every run and a file of the same name is overwritten. The unnamed
// stream closes at the end of its statement, so the text is on disk before the path is returned.
std::string writeText(const std::string& name, const std::string& text) {
  const fs::path folder = fs::temp_directory_path() / "corvane_shader_tests";
  fs::create_directories(folder);
  const fs::path path = folder / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// Puts a carriage return before each newline, so "a\nb" becomes "a\r\nb". A newline that already
// has one gets a second, so the input should hold bare newlines.
std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The added newline means the text must end its line, while anything may stand before it:
// "FileLoad Failed" is found in "Fragment FileLoad Failed\n" but not in "FileLoad Failed again\n".
bool contains(const std::string& text, const std::string& line) {
  return text.find(line + "\n") != std::string::npos;
}

class ShaderPrograms : public testgl::GLContextTest {
 protected:
  // Builds a program and returns it with everything the build printed.
  std::unique_ptr<GLSL::GLShader> load(const std::string& vertex, const std::string& fragment,
                                       std::string* printed) {
    // Capture has to start before the build, or the messages would go to the real console. The
    // empty middle argument is the geometry shader's path, so programs built here have a vertex
    // and a fragment stage at most.
    testconsole::capture();
    auto program = ShaderHandler().loadFromFile(vertex, "", fragment);
    *printed = testconsole::captured();
    return program;
  }
};

struct ShippedCase {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// reports instead of the raw bytes of the struct.
void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.name; }

class ShippedPrograms : public ShaderPrograms, public testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedPrograms, CompileAndLink) {
  std::string printed;
  const auto program = load(shipped(GetParam().vertex), shipped(GetParam().fragment), &printed);
  EXPECT_TRUE(program->linked) << printed;
  EXPECT_TRUE(contains(printed, "Vertex Shader Source Compile Success")) << printed;
  EXPECT_TRUE(contains(printed, "Fragment Shader Source Compile Success")) << printed;
  EXPECT_TRUE(contains(printed, "link step performed ok")) << printed;
}

// The last argument turns the case name into the test name's suffix, so the names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, ShippedPrograms,
    testing::Values(ShippedCase{"Phong", "PhongMultiLight.vert", "PhongMultiLight.frag"},
                    ShippedCase{"Lines", "PhongMultiLightLINES.vert", "PhongMultiLightLINES.frag"}),
    [](const testing::TestParamInfo<ShippedCase>& info) { return info.param.name; });

TEST_F(ShaderPrograms, MissingFilesGiveAnUnlinkedProgramThatFallsBackToFixedLighting) {
  std::string printed;
  const auto program = load("Shaders/NoSuch.vert", "Shaders/NoSuch.frag", &printed);
  EXPECT_FALSE(program->linked);
  EXPECT_TRUE(contains(printed, "[WARNING] Vertex FileLoad Failed")) << printed;
  EXPECT_TRUE(contains(printed, "No Geometry shader file!! This file is not required for normal loading"));
  EXPECT_TRUE(contains(printed, "Fragment FileLoad Failed")) << printed;
  EXPECT_TRUE(contains(printed, "[WARNING] there is no shader programs attached. Running fixed function pipeline"));

  // Both are switched off first, so finding them on afterwards shows that use() did it, and
  // finding them off again shows that stop() undid it.
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  program->use();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  program->stop();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
}

TEST_F(ShaderPrograms, FailingFragmentStageLinksTheVertexStageAlone) {
  // The undeclared name makes this stage fail to compile, while the shipped vertex stage is sound.
  // The program still links, and the attached shader count of 1 shows that the failed stage was
  // left out rather than attached.
  const std::string broken = writeText("broken.frag", "#version 120\nvoid main() { gl_FragColor = nothing; }\n");
  std::string printed;
  const auto program = load(shipped("PhongMultiLight.vert"), broken, &printed);
  EXPECT_TRUE(contains(printed, "Error compiling fragment shader source")) << printed;
  EXPECT_TRUE(program->linked) << printed;
  GLint attached = 0;
  glGetProgramiv(program->program, GL_ATTACHED_SHADERS, &attached);
  EXPECT_EQ(attached, 1);
}

TEST_F(ShaderPrograms, CrLfSourcesAreReadWithSingleNewlinesAndCompile) {
  const std::string vertexText = readText(shipped("PhongMultiLight.vert"));
  const std::string vertex = writeText("crlf.vert", withCrLf(vertexText));
  const std::string fragment = writeText("crlf.frag", withCrLf(readText(shipped("PhongMultiLight.frag"))));
  GLSL::VertexShader stage;
  // Checks the loaded text itself before compiling: the file on disk has "\r\n" line ends, yet the
  // stage must hold the same text as the shipped file. Compiling alone would not show this, as
  // GLSL accepts either line end.
  ASSERT_EQ(stage.loadFileIntoString(vertex), 0);
  EXPECT_EQ(stage.source, vertexText);
  std::string printed;
  EXPECT_TRUE(load(vertex, fragment, &printed)->linked) << printed;
}

// -1 means the file could not be opened and -2 that there was no text to use. A folder counts as
// the second kind, and so does an empty string passed in directly.
TEST_F(ShaderPrograms, EmptyAndMissingSourceFilesAreToldApart) {
  GLSL::FragmentShader stage;
  EXPECT_EQ(stage.loadFileIntoString(writeText("empty.frag", "")), -2);
  EXPECT_EQ(stage.loadFileIntoString("Shaders/NoSuch.frag"), -1);
  EXPECT_EQ(stage.loadFileIntoString(fs::temp_directory_path().string()), -2);
  EXPECT_EQ(stage.loadStringIntoShader(""), -2);
}

TEST_F(ShaderPrograms, LookupsFindNothingInAnUnlinkedOrAnUnknownName) {
  std::string printed;
  const auto unlinked = load("", "", &printed);
  // Capture starts anew after the build, so the exact comparison below sees the two lookup
  // messages and none of the build's.
  testconsole::capture();
  EXPECT_EQ(unlinked->getUniLoc("lightCount"), -1);
  EXPECT_EQ(unlinked->getAttribLoc("tangent"), -1);
  EXPECT_EQ(testconsole::captured(),
            "Uniform variables are not accessible until program is linked\n"
            "Uniform variables are not accessible until program is linked\n");

  // This program is linked, so the lookup gets as far as asking for the name and reports it as
  // unknown instead of refusing outright.
  const auto linked = load(shipped("PhongMultiLight.vert"), shipped("PhongMultiLight.frag"), &printed);
  testconsole::capture();
  EXPECT_EQ(linked->getUniLoc("lightCount"), -1);
  EXPECT_EQ(testconsole::captured(), "No such uniform named: lightCount\n");
}

// Where the driver does not list the extension the parameters are not
// set, whatever entry points GLEW filled in; no GL error is left behind.
TEST_F(ShaderPrograms, GeometryParametersAreSkippedWhereTheDriverHasNone) {
  // Whole names are compared one by one, so an extension whose name merely begins the same way
  // does not count as listed.
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  bool listed = false;
  for (GLint i = 0; i < count; ++i)
    listed = listed || std::string(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i))) ==
                           "GL_EXT_geometry_shader4";
  std::string printed;
  const auto program = load(shipped("PhongMultiLightLINES.vert"), shipped("PhongMultiLightLINES.frag"), &printed);
  // Proves the error state is clear before the parameters are set, so an error found after link()
  // comes from the steps between.
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  program->setGeometryShaderVars(GL_LINES, GL_LINE_STRIP, 4);
  testconsole::capture();
  // The setter runs before capture starts and link() after it, so the warning must be printed by
  // link(). It is expected exactly when the extension is not listed.
  program->link();
  printed = testconsole::captured();
  EXPECT_TRUE(program->linked);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(contains(printed, "[WARNING] geometry shader parameters are not supported by this driver"), !listed)
      << printed;
}

// A white sphere lit by light 0 from +x, drawn once by the program and once
// by the fixed pipeline. Lights 1 to 3 shine from the viewer, switched off
// unless a test switches them on.
class LitSphere : public ShaderPrograms {
 protected:
  static constexpr int kSize = 64;

  std::array<unsigned char, 4> pixel(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  // Draws the same scene either way: a null program means fixed lighting. Light positions are
  // transformed by the modelview matrix current at the call, so they are set while it is the
  // identity and before the sphere is moved. A fourth component of 0 makes each light directional.
  void draw(const GLfloat specular[4], GLfloat shininess, GLSL::GLShader* program) {
    testgl::bindFramebuffer(kSize);
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The sphere is centred at z = -3 with radius 0.9, so it spans -2.1 to -3.9, inside the near
    // and far planes at 1 and 5.
    glOrtho(-1, 1, -1, 1, 1, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat position[] = {1, 0, 0, 0};
    const GLfloat fromViewer[] = {0, 0, 1, 0};
    const GLfloat white[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    // White ambient makes these lights show even on surfaces facing away from them. A program that
    // counted a light which is switched off would brighten the dark side and fail the tests.
    for (GLenum light : {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3}) {
      glLightfv(light, GL_POSITION, fromViewer);
      glLightfv(light, GL_DIFFUSE, white);
      glLightfv(light, GL_AMBIENT, white);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_LIGHT0);
    // On a convex shape, culling the back faces leaves one surface per pixel, so the picture does
    // not depend on a depth test.
    glEnable(GL_CULL_FACE);
    if (program != nullptr) {
      program->use();
      // Comes after light 0 is enabled, so that light is among those passed, and after use(), so
      // the program is already in use.
      program->passEnabledLights();
    } else {
      glEnable(GL_LIGHTING);
      glEnable(GL_COLOR_MATERIAL);
    }
    glColor3f(0.6f, 0.6f, 0.6f);
    glTranslatef(0, 0, -3);  // before the eye: the program lights with the eye at the origin
    GLUquadric* sphere = gluNewQuadric();
    gluSphere(sphere, 0.9, 64, 64);
    gluDeleteQuadric(sphere);
    if (program != nullptr) {
      program->stop();
    } else {
      glDisable(GL_LIGHTING);
      glDisable(GL_COLOR_MATERIAL);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHT0);
  }

  // Red along the middle row, left to right.
  std::array<int, 5> row() {
    // The radius is 0.9 x 32 = 28.8 pixels around x = 32, so the sphere covers about 3 to 61 and
    // all five samples hit it. The outer ones lie near the edges facing away from and towards the
    // light.
    static constexpr int kSamples[] = {8, 20, 32, 44, 56};
    std::array<int, 5> red{};
    for (int i = 0; i < 5; ++i) red[i] = pixel(kSamples[i], kSize / 2)[0];
    return red;
  }

  // EXPECT_TRUE records a failure but does not stop the test, so callers assert the link state
  // again before drawing.
  std::unique_ptr<GLSL::GLShader> phong() {
    std::string printed;
    auto program = load(shipped("PhongMultiLight.vert"), shipped("PhongMultiLight.frag"), &printed);
    EXPECT_TRUE(program->linked) << printed;
    return program;
  }
};

TEST_F(LitSphere, IsLitOnTheSideOfTheLightAsTheFixedPipelineLightsIt) {
  const auto program = phong();
  ASSERT_TRUE(program->linked);
  // Black specular light leaves ambient and diffuse terms alone to compare. At the last sample the
  // normal's x is about 0.85, so with GL's default global ambient of 0.2 the fixed formula gives
  // 0.6 x (0.2 + 0.85) x 255, about 161.
  const GLfloat black[] = {0, 0, 0, 1};
  draw(black, 0.0f, program.get());
  const std::array<int, 5> shader = row();
  draw(black, 0.0f, nullptr);
  const std::array<int, 5> fixed = row();

  EXPECT_GT(shader[4], 130);
  EXPECT_LT(shader[0], 60);
  for (int i = 1; i < 5; ++i) EXPECT_GE(shader[i], shader[i - 1]) << i;
  // Fixed lighting is computed at the vertices and interpolated between them, so the two pictures
  // may differ slightly; 12 of 255 levels are allowed.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(shader[i], fixed[i], 12) << i;
}

// Only lights that are switched on shine, and the sphere shows both its
// diffuse falloff and a specular highlight, not a near-white disc.
TEST_F(LitSphere, ShowsDiffuseAndSpecularShadingFromTheSwitchedOnLightsOnly) {
  const auto program = phong();
  ASSERT_TRUE(program->linked);
  const GLfloat white[] = {1, 1, 1, 1};
  draw(white, 16.0f, program.get());
  // Reads the framebuffer just drawn, so it has to come before the next draw.
  EXPECT_TRUE(testgl::saveScreenshot("phong_sphere.png", kSize, kSize));
  std::array<int, 5> shader = row();
  int brightest = 0;
  // The highlight peaks where the normal lies halfway between light and viewer, near x = 32 + 28.8
  // x 0.707 = 52. That falls between the samples at 44 and 56, so the whole row is searched.
  for (int x = 0; x < kSize; ++x) brightest = std::max(brightest, static_cast<int>(pixel(x, kSize / 2)[0]));
  EXPECT_LT(shader[0], 60) << "the side away from the light";
  EXPECT_LT(shader[2], 140) << "lit at a grazing angle";
  EXPECT_GT(shader[3], shader[2] + 40) << "diffuse falloff";
  EXPECT_GT(brightest, 245) << "specular highlight";

  // Switched on, the lights from the viewer light the dark side.
  glEnable(GL_LIGHT1);
  draw(white, 16.0f, program.get());
  // draw() does not touch this switch, so it is put back here before the next test can draw with
  // it on. The pixels are already drawn and do not change.
  glDisable(GL_LIGHT1);
  EXPECT_GT(row()[0], 200);
}

}  // namespace
