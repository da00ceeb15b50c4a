/*
 * Checks that the test context offers the old fixed-function display lists.
 */
#include <GL/glew.h>

#include "gl_context.h"

namespace {

using GLContext = testgl::GLContextTest;

TEST_F(GLContext, DisplayListsCanBeBuiltAndCalled) {
  const GLuint list = glGenLists(1);
  ASSERT_NE(list, 0u);
  // GL_COMPILE only records the commands, so the colour changes at glCallList, not here.
  glNewList(list, GL_COMPILE);
  glColor3f(0.25f, 0.5f, 1.0f);
  glEndList();
  EXPECT_TRUE(glIsList(list));
  glCallList(list);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[1], 0.5f);
  glDeleteLists(list, 1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
