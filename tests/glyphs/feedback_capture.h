#pragma once
// Runs drawing code in GL feedback mode and hands back the polygons GL
// produced, in eye coordinates, so tests can see where geometry went without
// rasterising it. Mesa's feedback mishandles display lists that mix
// primitive types (a GLU disc's fan and strips), so draw only lists of one
// primitive type through it. The view is orthographic over +-kHalfSpan on every axis
// with an identity model-view matrix; anything outside is clipped. Face
// culling is switched off first, so back faces are seen too.
#include <functional>
#include <vector>

#include "math/vector3d.h"

namespace feedback {

constexpr int kHalfSpan = 100;

struct Capture {
  int polygons = 0;
  std::vector<Vector3d> vertices;
  bool overflowed = false;
};

Capture capture(const std::function<void()>& draw);

// Without a surface the context has no default framebuffer, and GL refuses
// to draw until one is bound; capture binds it itself.
void bindFramebuffer();

}  // namespace feedback
