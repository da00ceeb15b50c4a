/*
 * Builds the impostor program on demand for each combination of lights 0 to 3. load() keeps the
 * source texts, and forEnabledLights() turns the light switches into a 4-bit mask that picks both
 * the slot in builds_ and the #defines put into the fragment source.
 */
#include <GL/glew.h>

#include "view/impostor_programs.h"

#include <fstream>
#include <sstream>

#include "view/gl_shader.h"

namespace {

bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return !text.empty();
}

// The switches go after the version line, which must stay first.
std::string withLights(const std::string& source, unsigned int mask) {
  std::string switches;
  // Mask 5 switches lights 0 and 2 on: LIGHT0_ON 1, LIGHT1_ON 0, LIGHT2_ON 1, LIGHT3_ON 0.
  for (int i = 0; i < 4; ++i)
    switches += "#define LIGHT" + std::to_string(i) + "_ON " + ((mask >> i) & 1u ? "1" : "0") + "\n";
  const std::size_t version = source.find("#version");
  const std::size_t after = version == std::string::npos ? 0 : source.find('\n', version);
  if (after == std::string::npos) return source + "\n" + switches;
  return source.substr(0, after + 1) + switches + source.substr(after + 1);
}

}  // namespace

void ImpostorPrograms::load(const std::string& vertexPath, const std::string& fragmentPath) {
  // No build made from earlier texts may survive, even when reading fails.
  release();
  loaded_ = readText(vertexPath, vertexSource_) && readText(fragmentPath, fragmentSource_);
}

GLSL::GLShader* ImpostorPrograms::forEnabledLights() {
  if (!loaded_) return nullptr;
  unsigned int mask = 0;
  for (unsigned int i = 0; i < 4; ++i)
    if (glIsEnabled(GL_LIGHT0 + i)) mask |= 1u << i;
  // A reference, so a new build lands in its slot. builds_ keeps ownership: the returned pointer
  // is valid until release() or load().
  std::unique_ptr<GLSL::GLShader>& build = builds_[mask];
  if (build == nullptr) build = handler_.loadFromString(vertexSource_, "", withLights(fragmentSource_, mask));
  return build.get();
}

void ImpostorPrograms::release() {
  for (auto& build : builds_) build.reset();
}
