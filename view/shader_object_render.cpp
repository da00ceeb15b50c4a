/*
 * Makes, compiles and reports on the GL shader object of one stage. The steps share shaderId, so
 * createShader has to run first, and source must be filled before compileShaderSource.
 */
#include <GL/glew.h>

#include <cstring>
#include <vector>

#include "platform/console/console.h"
#include "view/shader_object.h"

namespace GLSL {

void VertexShader::createShader() { shaderId = glCreateShader(GL_VERTEX_SHADER); }
void GeometryShader::createShader() { shaderId = glCreateShader(GL_GEOMETRY_SHADER_EXT); }
void FragmentShader::createShader() { shaderId = glCreateShader(GL_FRAGMENT_SHADER); }

bool ShaderObject::compileShaderSource() {
  const GLchar* text = source.c_str();
  // The length stops at the first null character, so text after one inside source would not reach
  // the compiler.
  const GLint length = static_cast<GLint>(std::strlen(text));
  glShaderSource(shaderId, 1, &text, &length);
  glCompileShader(shaderId);
  GLint status = GL_FALSE;
  glGetShaderiv(shaderId, GL_COMPILE_STATUS, &status);
  compiled = status == GL_TRUE;
  return compiled;
}

void ShaderObject::getInfoLog() {
  GLint length = 0;
  glGetShaderiv(shaderId, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return;
  // GL counts the terminating null in this length, so the log fits whole and prints as a C string.
  std::vector<GLchar> log(length);
  glGetShaderInfoLog(shaderId, length, nullptr, log.data());
  static const char* const kStageNames[] = {"", "Vertex", "Geometry", "Fragment"};
  const char* name = stageType >= 1 && stageType <= 3 ? kStageNames[stageType] : "";
  console::line() << name << " Info Log:: " << log.data() << '\n';
}

}  // namespace GLSL
