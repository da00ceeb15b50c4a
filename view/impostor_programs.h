#pragma once
// The impostor program for the node spheres, one build per set of enabled
// lights among 0 to 3. A software renderer runs every light a loop names
// whether it is on or not, so each build lights with exactly the enabled
// ones, named to the compiler. GL: every call needs the view's context
// current.
#include <array>
#include <memory>
#include <string>

#include "view/shader_handler.h"

namespace GLSL {
class GLShader;
}

class ImpostorPrograms {
 public:
  // Reads the two stage files; builds come from these texts. A file that
  // cannot be read leaves every build unlinked.
  void load(const std::string& vertexPath, const std::string& fragmentPath);
  // The build for the lights enabled now, made on first use; null while
  // nothing is loaded.
  GLSL::GLShader* forEnabledLights();
  // Frees every build; the texts stay.
  void release();

 private:
  std::string vertexSource_;
  std::string fragmentSource_;
  bool loaded_ = false;
  ShaderHandler handler_;
  std::array<std::unique_ptr<GLSL::GLShader>, 16> builds_;
};
