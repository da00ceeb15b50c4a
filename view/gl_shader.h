#pragma once
// One GLSL program. GL: every operation needs the view's context current;
// the uniform and attribute setters need the program in use.
#include <string>

namespace GLSL {

class ShaderObject;

class GLShader {
 public:
  GLShader();
  ~GLShader();
  GLShader(const GLShader&) = delete;
  GLShader& operator=(const GLShader&) = delete;

  void attachShader(ShaderObject& stage);
  // Detaches the stage and deletes its GL shader object.
  void detachShader(ShaderObject& stage);
  void setGeometryShaderVars(int input, int output, int vertices);
  void link();
  // Prints the linker's log, when it has one.
  void getInfoLog();

  // The program, or fixed-function lighting on (use) or off (stop) when it
  // did not link.
  void use();
  void stop();

  // Passes which of lights 0 to 3 are switched on to a program that reads
  // them as the uniform lightEnabled, as a shader cannot see it; nothing
  // for a program without it. The program must be in use.
  void passEnabledLights();

  // The location, or -1 when there is none or the program did not link.
  int getUniLoc(const std::string& name);
  int getAttribLoc(const std::string& name);

  void setUniform1f(int location, float v0);
  void setUniform2f(int location, float v0, float v1);
  void setUniform3f(int location, float v0, float v1, float v2);
  void setUniform4f(int location, float v0, float v1, float v2, float v3);
  void setUniform1i(int location, int v0);
  void setUniform2i(int location, int v0, int v1);
  void setUniform3i(int location, int v0, int v1, int v2);
  void setUniform4i(int location, int v0, int v1, int v2, int v3);
  // The unsigned setters and reader need EXT_gpu_shader4; without it they
  // do nothing.
  void setUniform1ui(int location, unsigned int v0);
  void setUniform2ui(int location, unsigned int v0, unsigned int v1);
  void setUniform3ui(int location, unsigned int v0, unsigned int v1, unsigned int v2);
  void setUniform4ui(int location, unsigned int v0, unsigned int v1, unsigned int v2, unsigned int v3);
  void setUniform1fv(int location, int count, const float* values);
  void setUniform2fv(int location, int count, const float* values);
  void setUniform3fv(int location, int count, const float* values);
  void setUniform4fv(int location, int count, const float* values);
  void setUniform1iv(int location, int count, const int* values);
  void setUniform2iv(int location, int count, const int* values);
  void setUniform3iv(int location, int count, const int* values);
  void setUniform4iv(int location, int count, const int* values);
  void setUniform1uiv(int location, int count, const unsigned int* values);
  void setUniform2uiv(int location, int count, const unsigned int* values);
  void setUniform3uiv(int location, int count, const unsigned int* values);
  void setUniform4uiv(int location, int count, const unsigned int* values);
  void setUniformMatrix2fv(int location, int count, bool transpose, const float* values);
  void setUniformMatrix3fv(int location, int count, bool transpose, const float* values);
  void setUniformMatrix4fv(int location, int count, bool transpose, const float* values);
  void getUniformfv(int location, float* values);
  void getUniformiv(int location, int* values);
  void getUniformuiv(int location, unsigned int* values);
  void setVertexAttrib1f(unsigned int index, float v0);
  void setVertexAttrib2f(unsigned int index, float v0, float v1);
  void setVertexAttrib3f(unsigned int index, float v0, float v1, float v2);
  void setVertexAttrib4f(unsigned int index, float v0, float v1, float v2, float v3);

  unsigned int program;
  bool geometryVarsSet = false;
  int inputType = 0;
  int outputType = 0;
  int verticesOut = 0;
  bool hasStages = false;
  bool linked = false;
};

}  // namespace GLSL
