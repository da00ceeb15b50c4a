/*
 * Creates a windowless OpenGL context through EGL and gives it framebuffers to draw into.
 * makeContextCurrent() builds the context on its first call and makes it current on later ones;
 * bindFramebuffer() issues GL calls directly, so it needs that context current first. Both keep
 * what they make in function-local statics.
 */
#include "gl_context.h"

#include <GL/glew.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <map>

namespace testgl {
namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

struct Context {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  // Set only at the end of create(), so each early return leaves it false.
  bool ok = false;
};

Context create() {
  Context c;
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return c;
  c.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, nullptr, nullptr)) return c;
  // eglCreateContext() makes a context for the bound API, which is OpenGL ES unless changed.
  if (!eglBindAPI(EGL_OPENGL_API)) return c;

  // Both attributes are spelled out because EGL's defaults ask for window surfaces and OpenGL ES.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(c.display, configAttributes, &config, 1, &count) || count == 0) return c;

  const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (c.context == EGL_NO_CONTEXT) return c;
  // Must come before glewInit(), which queries the current context.
  if (!eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, c.context)) return c;

  // Under EGL, Debian's GLX-built GLEW reports a missing GLX display after it
  // has loaded the entry points; that is expected.
  glewExperimental = GL_TRUE;
  const GLenum glew = glewInit();
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    std::fprintf(stderr, "glewInit failed: %s\n", glewGetErrorString(glew));
    return c;
  }
  c.ok = glGetString(GL_VERSION) != nullptr;
  return c;
}

}  // namespace

bool makeContextCurrent() {
  // A failure is kept too: later calls return false without trying again.
  static Context context = create();
  if (!context.ok) return false;
  return eglMakeCurrent(context.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context.context);
}

void bindFramebuffer(int size) {
  static std::map<int, GLuint> framebuffers;
  // A new map entry starts at 0, a name GL never generates, so 0 means not made yet.
  GLuint& framebuffer = framebuffers[size];
  if (framebuffer == 0) {
    GLuint colour = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace testgl
