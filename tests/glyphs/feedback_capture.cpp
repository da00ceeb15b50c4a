/*
 * Fixes an orthographic view, runs the caller's drawing in GL feedback mode, then walks the
 * returned floats token by token, mapping polygon vertices back to eye space. The viewport,
 * matrices and culling stay as set here.
 */
#include "feedback_capture.h"

#include <GL/glew.h>

#include "gl_context.h"

namespace feedback {
namespace {

constexpr int kSize = 2 * kHalfSpan;
constexpr GLsizei kBufferFloats = 1 << 22;

// Window coordinates back to eye coordinates of the fixed view.
Vector3d eyePoint(const GLfloat* window) {
  // One pixel spans one eye unit, so x and y only shift. Depth 0 is eye z = +100, so 0.25 gives
  // 100 * (1 - 0.5) = 50.
  return Vector3d(window[0] - kHalfSpan, window[1] - kHalfSpan,
                  static_cast<float>(kHalfSpan * (1.0 - 2.0 * window[2])));
}

}  // namespace

void bindFramebuffer() { testgl::bindFramebuffer(kSize); }

Capture capture(const std::function<void()>& draw) {
  bindFramebuffer();
  glViewport(0, 0, kSize, kSize);
  glDepthRange(0.0, 1.0);
  glDisable(GL_CULL_FACE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  static std::vector<GLfloat> buffer(kBufferFloats);
  glFeedbackBuffer(kBufferFloats, GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Leaving feedback mode returns the number of floats written, negative if the buffer overflowed.
  const GLint used = glRenderMode(GL_RENDER);

  Capture result;
  if (used < 0) {
    result.overflowed = true;
    return result;
  }
  for (GLint at = 0; at < used;) {
    const GLint token = static_cast<GLint>(buffer[at++]);
    switch (token) {
      case GL_POLYGON_TOKEN: {
        // The vertex count follows the token, so a triangle takes 2 + 3 * 3 = 11 floats.
        const GLint count = static_cast<GLint>(buffer[at++]);
        for (GLint k = 0; k < count; ++k, at += 3) result.vertices.push_back(eyePoint(&buffer[at]));
        ++result.polygons;
        break;
      }
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: at += 6; break;
      case GL_PASS_THROUGH_TOKEN: at += 1; break;
      default: at += 3; break;  // points, bitmaps and pixel rectangles
    }
  }
  return result;
}

}  // namespace feedback
