/*
 * Turns what the driver reports into two answers: whether GLSL programs are used and whether the
 * pixel format is stereo. The first runs as a chain: GLEW is initialised, the driver's strings and
 * extensions are gathered into a DriverInfo, and checkDriver judges that record without making a
 * GL call. GLEW has to come first, because the version flags and the glGetStringi pointer used
 * here are filled in by it.
 */
#include <GL/glew.h>
#include <GL/glu.h>

#include <iostream>

#include "platform/console/console.h"
#include "view/gl_checks.h"

namespace {

// glGetString gives null on failure, for instance for a name the context does not know; a
// std::string must not be built from null, so that becomes empty text.
std::string glString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool initialiseGlew() {
  // GLEW's guessing mode would take any name the driver resolves for an
  // extension it offers; the checks below ask the driver itself.
  glewExperimental = GL_FALSE;
  const GLenum result = glewInit();
  // Debian's GLEW is built for GLX: on an EGL context it reports the missing
  // GLX display after it has loaded the entry points.
  if (result == GLEW_OK || (result == GLEW_ERROR_NO_GLX_DISPLAY && glGetString(GL_VERSION))) return true;
  console::line(console::Warning) << "GLEW Error: " << glewGetErrorString(result);
  return false;
}

DriverInfo readDriverInfo() {
  // Filled by position: two of the flags swapped would still compile.
  return DriverInfo{glString(GL_VENDOR),       glString(GL_RENDERER),     glString(GL_VERSION),
                    glString(GL_SHADING_LANGUAGE_VERSION),
                    driverOffers("GL_ARB_fragment_shader"), driverOffers("GL_ARB_vertex_shader"),
                    driverOffers("GL_EXT_geometry_shader4"), driverOffers("GL_ARB_shader_objects"),
                    GLEW_VERSION_2_0 != 0};
}

// Before OpenGL 3.0 the list is one string of names separated by blanks.
bool inExtensionString(const std::string& extension) {
  // The added blanks make only whole names match, the first and last included: GL_EXT_texture is
  // not found inside GL_EXT_texture3D.
  const std::string all = " " + glString(GL_EXTENSIONS) + " ";
  return all.find(" " + extension + " ") != std::string::npos;
}

}  // namespace

bool driverOffers(const std::string& extension) {
  // Core profiles dropped the single string, so from 3.0 on the names are fetched one by one.
  if (!GLEW_VERSION_3_0 || glGetStringi == nullptr) return inExtensionString(extension);
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const GLubyte* name = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
    if (name != nullptr && extension == reinterpret_cast<const char*>(name)) return true;
  }
  return false;
}

bool GLChecks::checkOpenGLExtensions() { return initialiseGlew() && checkDriver(readDriverInfo()); }

bool GLChecks::checkDriver(const DriverInfo& driver) {
  console::line(console::Announcement) << "OpenGL Vendor: " << driver.vendor;
  console::line(console::Announcement) << "OpenGL Renderer: " << driver.renderer;
  console::line(console::Announcement) << "OpenGL Version: " << driver.version;
  // Looks at the renderer, not the vendor, and returns before the extension warnings: "Mesa Intel"
  // gives false even with version20 set.
  for (const char* intel : {"Intel", "intel", "INTEL"})
    if (driver.renderer.find(intel) != std::string::npos) return false;
  if (!driver.glslVersion.empty()) console::line(console::Success) << "Found GLSL Version: " << driver.glslVersion << '\n';
  const struct {
    bool available;
    const char* warning;
  } extensions[] = {
      {driver.fragmentShader, "[WARNING] GL_ARB_fragment_shader extension is not available!"},
      {driver.vertexShader, "[WARNING] GL_ARB_vertex_shader extension is not available!"},
      {driver.geometryShader4, "[WARNING] GL_ARB_geometry_shader4 extension is not available!"},
      {driver.shaderObjects, "[WARNING] GL_ARB_shader_objects extension is not available!"},
  };
  for (const auto& extension : extensions)
    if (!extension.available) console::line(console::Warning) << extension.warning;
  // A missing extension only warns; the version alone decides here.
  return driver.version20;
}

bool GLChecks::queryStereoBuffer() {
  // Stays false if the query fails and writes nothing.
  GLboolean stereo = GL_FALSE;
  glGetBooleanv(GL_STEREO, &stereo);
  quadBufferSupported = stereo == GL_TRUE;
  console::line() << (quadBufferSupported ? "Quad Buffer Stereo Support Detected"
                                          : "Quad Buffer Stereo Support NOT Detected");
  return quadBufferSupported;
}

void GLChecks::checkGLError() {
  // Each call takes one error flag and clears it, so further ones may stay pending.
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  const GLubyte* text = gluErrorString(error);
  std::cerr << "OpenGL Error: " << (text ? reinterpret_cast<const char*>(text) : "unknown error") << std::endl;
}
