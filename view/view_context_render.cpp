/*
 * Sets the GL state that lasts beyond a single frame: viewport and projection, the fixed-function
 * defaults, the lights, and the shader programs with their release. ReSizeGLScene records the view
 * size in ScreenWidth and ScreenHeight, from which viewportForScreen and perspective work. Each
 * public step takes the context first and skips its GL calls when there is none.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "glyphs/atom_glyphs.h"
#include "platform/console/console.h"
#include "platform/system/paths.h"
#include "view/image_loader.h"
#include "view/opengl_form.h"
#include "view/stereo_camera.h"
#include "view/vid_player.h"

namespace OpenGLForm {
namespace {

// The full vertical angle in degrees; nearPlane uses half of it, 20, so the two must change
// together.
constexpr double kFieldOfView = 40.0;
constexpr double kDepthRange = 18000.0;

std::string resource(const char* name) { return sys::resourcePath(name).string(); }

// One value serves all three terms, so light is scaled by 1 / (value * (1 + d + d * d)). With
// 0.0009 at distance 10 that is 1 / 0.0999, about 10: close surfaces are brightened, not dimmed.
void attenuate(GLenum light, GLfloat value) {
  glLightf(light, GL_CONSTANT_ATTENUATION, value);
  glLightf(light, GL_LINEAR_ATTENUATION, value);
  glLightf(light, GL_QUADRATIC_ATTENUATION, value);
}

}  // namespace

// About 2.75. At this distance a 40 degree view is exactly 2 units high, from -1 to 1.
double COpenGL::nearPlane() { return 1.0 / std::tan(20.0 * 3.14159265358979323846 / 180.0); }

// A minimised or squeezed window can report a height of 0 or less: the
// aspect ratio then takes a height of 1.
void COpenGL::perspective(double nearDistance) {
  const double aspectRatio = static_cast<double>(ScreenWidth) / std::max(ScreenHeight, 1);
  gluPerspective(kFieldOfView, aspectRatio, nearDistance, nearDistance + kDepthRange);
}

void COpenGL::viewportForScreen() {
  const double ratio = pixelRatio();
  // GL measures y from the bottom, so the offset holds the top edge in place. With a creation
  // height of 600, a ScreenHeight of 500 and a ratio of 2, the viewport starts at 200 and is 1000
  // high, ending at 1200, the window's top. The height is clamped because glViewport rejects
  // negative sizes.
  glViewport(0, static_cast<GLint>((cp.height - ScreenHeight) * ratio), static_cast<GLsizei>(ScreenWidth * ratio),
             static_cast<GLsizei>(std::max(ScreenHeight, 0) * ratio));
}

void COpenGL::ReSizeGLScene(int width, int height) {
  // Stored before the context check, so the size is kept even for a view without a context.
  ScreenWidth = width;
  ScreenHeight = height;
  if (!makeContextCurrent()) return;
  viewportForScreen();
  SetCameraDimensions(width, height);
  glMatrixMode(GL_PROJECTION);
  // gluPerspective multiplies onto the current matrix; without the reset, each resize would
  // compound the last projection.
  glLoadIdentity();
  perspective(nearPlane());
}

bool COpenGL::InitGL() {
  if (!makeContextCurrent()) return true;
  glShadeModel(GL_SMOOTH);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_LEQUAL, 1.0f);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);

  // Texturing stays off: the video switches it on around its own quad only,
  // or with GL_REPLACE every later fixed-function drawing would take the
  // texture's colour.
  crosshairsTexture = ImageLoader::createTGA(resource("Textures/Crosshairsnew2.tga"), false);
  // This is the last bind made in this function; vPlayer.Initialize below needs the texture that
  // receives the video frames to be bound.
  glBindTexture(GL_TEXTURE_2D, crosshairsTexture);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

  const GLfloat fogColour[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  // The fog factor is exp(-(density * distance)^2): at distance 400 the product is 1, leaving
  // about 37% of the fragment's own colour.
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_DENSITY, 0.0025f);
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glFogf(GL_FOG_START, -1000.0f);
  glFogf(GL_FOG_END, 1000.0f);

  AtomGlyphs::makeList();
  CameraHome(0);
  attenuate(GL_LIGHT0, 0.0009f);
  attenuate(GL_LIGHT2, 0.0009f);
  attenuate(GL_LIGHT1, 1e-7f);
  attenuate(GL_LIGHT3, 1e-5f);
  vPlayer.Initialize();
  return true;
}

void COpenGL::releaseGLObjects() {
  if (!makeContextCurrent()) return;
  lineShader.reset();
  phong_shader.reset();
  impostorPrograms.release();
  networkBuffers.release();
  if (crosshairsTexture != 0) glDeleteTextures(1, &crosshairsTexture);
  // Zeroed so that a second call does not delete a name GL may have handed out again.
  crosshairsTexture = 0;
}

void COpenGL::setupBasicLights() {
  console::line() << "setting up basic lights";
  if (!makeContextCurrent()) return;
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT1);
  const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // Far above 1 because the attenuation InitGL gives this light divides it: at distance 40000 the
  // divisor is about 160, which brings the diffuse term down to about 1.
  const GLfloat diffuse[4] = {160.0f, 160.0f, 160.0f, 1.0f};
  const GLfloat specular[4] = {140.0f, 140.0f, 140.0f, 1.0f};
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
  glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
}

void COpenGL::setupPhongShader() {
  console::line() << "compling Shaders/PhongMultiLight.vert and Shaders/PhongMultiLight.frag";
  if (!makeContextCurrent()) return;
  // A program object comes back even when linking failed, so a non-null phong_shader does not
  // prove it usable; its linked flag does.
  phong_shader = phong_shader_handler.loadFromFile(resource("Shaders/PhongMultiLight.vert"), "",
                                                   resource("Shaders/PhongMultiLight.frag"));
  impostorPrograms.load(resource("Shaders/SphereImpostor.vert"), resource("Shaders/SphereImpostor.frag"));
}

void COpenGL::setup_SH_AO_PER_VERT_Shader() {
  if (!makeContextCurrent()) return;
  lineShader = shader_handler.loadFromFile(resource("Shaders/PhongMultiLightLINES.vert"), "",
                                           resource("Shaders/PhongMultiLightLINES.frag"));
}

}  // namespace OpenGLForm
