#pragma once
// One stage of a GLSL program: its source text and its GL shader object.
// The GL shader object outlives this wrapper once it is attached.
#include <istream>
#include <string>

#include "view/gl_checks.h"

namespace GLSL {

class ShaderObject {
 public:
  virtual ~ShaderObject() = default;
  ShaderObject(const ShaderObject&) = delete;
  ShaderObject& operator=(const ShaderObject&) = delete;

  // GL. Makes the GL shader object of the stage's type.
  virtual void createShader() {}

  // 0 when the stream is not good or its length cannot be told; else its
  // length, with the stream back at its start.
  static unsigned int getFileLength(std::istream& stream);
  // 0 on success, -1 when the file does not open, -2 when it is empty, -3
  // when no buffer can be had. Reads no more than the length the file had
  // when opened; CR LF line ends become single newlines.
  int loadFileIntoString(const std::string& path);
  // 0, or -2 for an empty text.
  int loadStringIntoShader(const std::string& text);

  // GL. Compiles source; sets and returns compiled.
  bool compileShaderSource();
  // GL. Prints the compiler's log, when it has one, after the stage's name.
  void getInfoLog();

  const int stageType;  // 1 vertex, 2 geometry, 3 fragment
  unsigned int shaderId = 0;
  std::string source;
  bool compiled = false;
  GLChecks checks;

 protected:
  explicit ShaderObject(int type) : stageType(type) {}
};

class VertexShader : public ShaderObject {
 public:
  VertexShader() : ShaderObject(1) {}
  void createShader() override;
};

class GeometryShader : public ShaderObject {
 public:
  GeometryShader() : ShaderObject(2) {}
  void createShader() override;
};

class FragmentShader : public ShaderObject {
 public:
  FragmentShader() : ShaderObject(3) {}
  void createShader() override;
};

}  // namespace GLSL
