#pragma once
// A GoogleTest fixture whose tests run with a current OpenGL compatibility
// context. It uses EGL on Mesa's surfaceless platform, so no X server is
// needed; the context has no window and draws into nothing, which is enough
// to build and call display lists and read GL state back.
#include <gtest/gtest.h>

namespace testgl {

// Makes a context current on the calling thread; false when the machine has
// no usable EGL driver. The context lives until the process ends.
bool makeContextCurrent();

// The surfaceless context has no default framebuffer and GL refuses to draw
// until one is bound: binds a square colour framebuffer of the given size
// (made once per size, kept until the process ends).
void bindFramebuffer(int size);

class GLContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!makeContextCurrent()) GTEST_SKIP() << "no OpenGL context available";
  }
};

}  // namespace testgl
