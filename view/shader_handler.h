#pragma once
// Builds GLSL programs from their stage sources. GL: needs the view's
// context current and a driver of OpenGL 2.0 or later. A program comes back
// in every case; its linked flag says whether it can be used.
#include <memory>
#include <string>

#include "view/gl_shader.h"

class ShaderHandler {
 public:
  // An empty path leaves that stage out.
  std::unique_ptr<GLSL::GLShader> loadFromFile(const std::string& vertexPath, const std::string& geometryPath,
                                               const std::string& fragmentPath);
  // The same with the vertex and fragment stages given as text; the
  // geometry stage is still read from its path.
  std::unique_ptr<GLSL::GLShader> loadFromString(const std::string& vertexSource, const std::string& geometryPath,
                                                 const std::string& fragmentSource);
};
