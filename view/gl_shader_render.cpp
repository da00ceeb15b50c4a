/*
 * Wraps one GL program: stages are attached, link() builds them, and use() and stop() switch
 * drawing to the program and back. The linked flag steers this: while it is false, use() and
 * stop() toggle fixed-function lighting instead and name lookups answer -1. The uniform setters
 * write to whichever program is current, so use() must come before them.
 */
#include <GL/glew.h>

#include <vector>

#include "platform/console/console.h"
#include "view/gl_checks.h"
#include "view/gl_shader.h"
#include "view/shader_object.h"

namespace GLSL {
namespace {

// Saves nothing: after a false call both switches are off, whatever they were before. Colour
// material lets glColor drive the lit material.
void fixedFunctionLighting(bool on) {
  if (on) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
  } else {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
  }
}

// Callers query GL only when linked, since GL raises an error for an unlinked program. GL also
// answers -1 for a declared name the linker dropped as unused; glUniform calls silently ignore
// that location.
int location(bool linked, GLint found, const char* missing, const std::string& name) {
  if (!linked) {
    console::line() << "Uniform variables are not accessible until program is linked";
    return -1;
  }
  if (found == -1) console::line() << missing << name;
  return found;
}

bool gpuShader4() { return driverOffers("GL_EXT_gpu_shader4"); }

}  // namespace

GLShader::GLShader() : program(glCreateProgram()) {}
GLShader::~GLShader() { glDeleteProgram(program); }

void GLShader::attachShader(ShaderObject& stage) {
  glAttachShader(program, stage.shaderId);
  hasStages = true;
}

// Detaching comes first because GL keeps a deleted shader alive while a program holds it. An
// executable already linked from the stage keeps working.
void GLShader::detachShader(ShaderObject& stage) {
  glDetachShader(program, stage.shaderId);
  glDeleteShader(stage.shaderId);
  hasStages = false;
}

// Only stores the values. GL applies them at link time, so link() hands them over just before
// linking and a later change needs another link().
void GLShader::setGeometryShaderVars(int input, int output, int vertices) {
  inputType = input;
  outputType = output;
  verticesOut = vertices;
  geometryVarsSet = true;
}

void GLShader::link() {
  if (geometryVarsSet) {
    // EXT_geometry_shader4 is missing on some drivers (Mesa's software
    // renderer among them); the parameters would then be refused.
    if (driverOffers("GL_EXT_geometry_shader4") && glProgramParameteriEXT != nullptr) {
      glProgramParameteriEXT(program, GL_GEOMETRY_INPUT_TYPE_EXT, inputType);
      glProgramParameteriEXT(program, GL_GEOMETRY_OUTPUT_TYPE_EXT, outputType);
      glProgramParameteriEXT(program, GL_GEOMETRY_VERTICES_OUT_EXT, verticesOut);
    } else {
      console::line(console::Warning) << "[WARNING] geometry shader parameters are not supported by this driver";
    }
  }
  // Leaves before glLinkProgram, so linked keeps the value it had.
  if (!hasStages) {
    console::line() << "[WARNING] there is no shader programs attached. Running fixed function pipeline";
    return;
  }
  glLinkProgram(program);
  GLint status = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  linked = status == GL_TRUE;
  console::line() << (linked ? "link step performed ok" : "[WARNING] link step not performed");
}

void GLShader::getInfoLog() {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing null, so log.data() can be streamed as a C string; zero means
  // there is no log.
  if (length <= 0) return;
  std::vector<GLchar> log(length);
  glGetProgramInfoLog(program, length, nullptr, log.data());
  console::line() << "Shader object Info Log:: " << log.data() << '\n';
  console::line() << "End of Info Log";
}

void GLShader::use() {
  if (linked)
    glUseProgram(program);
  else
    fixedFunctionLighting(true);
}

void GLShader::stop() {
  if (linked)
    glUseProgram(0);
  else
    fixedFunctionLighting(false);
}

// Copies the switches of lights 0 to 3 into a float array uniform: with lights 0 and 2 on it sends
// 1, 0, 1, 0. The program must be current. A shader without the uniform is passed over with no
// message, unlike in getUniLoc().
void GLShader::passEnabledLights() {
  if (!linked) return;
  const GLint location = glGetUniformLocation(program, "lightEnabled");
  if (location == -1) return;
  GLfloat enabled[4];
  for (int i = 0; i < 4; ++i) enabled[i] = glIsEnabled(GL_LIGHT0 + i) ? 1.0f : 0.0f;
  glUniform1fv(location, 4, enabled);
}

int GLShader::getUniLoc(const std::string& name) {
  return location(linked, linked ? glGetUniformLocation(program, name.c_str()) : -1, "No such uniform named: ", name);
}

int GLShader::getAttribLoc(const std::string& name) {
  return location(linked, linked ? glGetAttribLocation(program, name.c_str()) : -1, "No such attribute named: ",
                  name);
}

void GLShader::setUniform1f(int l, float a) { glUniform1f(l, a); }
void GLShader::setUniform2f(int l, float a, float b) { glUniform2f(l, a, b); }
void GLShader::setUniform3f(int l, float a, float b, float c) { glUniform3f(l, a, b, c); }
void GLShader::setUniform4f(int l, float a, float b, float c, float d) { glUniform4f(l, a, b, c, d); }
void GLShader::setUniform1i(int l, int a) { glUniform1i(l, a); }
void GLShader::setUniform2i(int l, int a, int b) { glUniform2i(l, a, b); }
void GLShader::setUniform3i(int l, int a, int b, int c) { glUniform3i(l, a, b, c); }
void GLShader::setUniform4i(int l, int a, int b, int c, int d) { glUniform4i(l, a, b, c, d); }
// The unsigned setters do nothing when the driver lacks the extension, whose entry points may then
// be null; the uniform keeps its old value.
void GLShader::setUniform1ui(int l, unsigned a) {
  if (gpuShader4()) glUniform1uiEXT(l, a);
}
void GLShader::setUniform2ui(int l, unsigned a, unsigned b) {
  if (gpuShader4()) glUniform2uiEXT(l, a, b);
}
void GLShader::setUniform3ui(int l, unsigned a, unsigned b, unsigned c) {
  if (gpuShader4()) glUniform3uiEXT(l, a, b, c);
}
void GLShader::setUniform4ui(int l, unsigned a, unsigned b, unsigned c, unsigned d) {
  if (gpuShader4()) glUniform4uiEXT(l, a, b, c, d);
}
// n counts array elements, not numbers: setUniform3fv with n = 2 reads six floats from v.
void GLShader::setUniform1fv(int l, int n, const float* v) { glUniform1fv(l, n, v); }
void GLShader::setUniform2fv(int l, int n, const float* v) { glUniform2fv(l, n, v); }
void GLShader::setUniform3fv(int l, int n, const float* v) { glUniform3fv(l, n, v); }
void GLShader::setUniform4fv(int l, int n, const float* v) { glUniform4fv(l, n, v); }
void GLShader::setUniform1iv(int l, int n, const int* v) { glUniform1iv(l, n, v); }
void GLShader::setUniform2iv(int l, int n, const int* v) { glUniform2iv(l, n, v); }
void GLShader::setUniform3iv(int l, int n, const int* v) { glUniform3iv(l, n, v); }
void GLShader::setUniform4iv(int l, int n, const int* v) { glUniform4iv(l, n, v); }
void GLShader::setUniform1uiv(int l, int n, const unsigned* v) {
  if (gpuShader4()) glUniform1uivEXT(l, n, v);
}
void GLShader::setUniform2uiv(int l, int n, const unsigned* v) {
  if (gpuShader4()) glUniform2uivEXT(l, n, v);
}
void GLShader::setUniform3uiv(int l, int n, const unsigned* v) {
  if (gpuShader4()) glUniform3uivEXT(l, n, v);
}
void GLShader::setUniform4uiv(int l, int n, const unsigned* v) {
  if (gpuShader4()) glUniform4uivEXT(l, n, v);
}
// With t true the matrices are read row by row, otherwise column by column; setUniformMatrix4fv
// reads 16 floats for each of n.
void GLShader::setUniformMatrix2fv(int l, int n, bool t, const float* v) { glUniformMatrix2fv(l, n, t, v); }
void GLShader::setUniformMatrix3fv(int l, int n, bool t, const float* v) { glUniformMatrix3fv(l, n, t, v); }
void GLShader::setUniformMatrix4fv(int l, int n, bool t, const float* v) { glUniformMatrix4fv(l, n, t, v); }
// Names the program itself, so it need not be current. v must have room for the whole uniform, 16
// floats for a 4 by 4 matrix.
void GLShader::getUniformfv(int l, float* v) { glGetUniformfv(program, l, v); }
void GLShader::getUniformiv(int l, int* v) { glGetUniformiv(program, l, v); }
void GLShader::getUniformuiv(int l, unsigned* v) {
  if (gpuShader4()) glGetUniformuivEXT(program, l, v);
}
// Sets the context's value for attribute i, used while no array is enabled there. A -1 from
// getAttribLoc() becomes 4294967295 here, which GL rejects as out of range.
void GLShader::setVertexAttrib1f(unsigned i, float a) { glVertexAttrib1f(i, a); }
void GLShader::setVertexAttrib2f(unsigned i, float a, float b) { glVertexAttrib2f(i, a, b); }
void GLShader::setVertexAttrib3f(unsigned i, float a, float b, float c) { glVertexAttrib3f(i, a, b, c); }
void GLShader::setVertexAttrib4f(unsigned i, float a, float b, float c, float d) { glVertexAttrib4f(i, a, b, c, d); }

}  // namespace GLSL
