/*
 * Turns up to three stage sources into one linked program, taking vertex, geometry and fragment
 * through the same steps in addStage. The public loaders differ only in the Reader they pass, a
 * callable that fills a stage from a path or from a text and returns 0 on success. A stage that is
 * left out, cannot be read or does not compile is reported on the console and skipped. The link
 * still runs with whatever was attached, so the caller learns the outcome from the program and not
 * from a null pointer.
 */
#include "view/shader_handler.h"

#include <functional>

#include "platform/console/console.h"
#include "view/shader_object.h"

namespace {

// The console lines of one stage, kept as data so that addStage needs no branch on the stage's
// type.
struct StageTexts {
  const char* noFile;
  const char* noFileConsequence;  // null when there is none
  const char* loadFailed;
  const char* loaded;
  const char* compiledOk;
  const char* compileFailed;
};

const StageTexts kVertexTexts{"No Vertex shader file!! This file is not required for normal loading",
                              "Program will run with fixed functionality",
                              "[WARNING] Vertex FileLoad Failed",
                              "Vertex FileLoad Success",
                              "Vertex Shader Source Compile Success",
                              "Error compiling vertex shader source"};
const StageTexts kGeometryTexts{"No Geometry shader file!! This file is not required for normal loading",
                                nullptr,
                                "[WARNING] Geometry FileLoad Failed",
                                "Geometry FileLoad Success",
                                "Geometry Shader Source Compile Success",
                                "Error compiling geometry shader source"};
const StageTexts kFragmentTexts{"No Fragment shader file!! This file is not required for normal loading",
                                nullptr,
                                "Fragment FileLoad Failed",
                                "Fragment FileLoad Success",
                                "Fragment Shader Source Compile Success",
                                "Error compiling fragment shader source"};

using Reader = std::function<int(GLSL::ShaderObject&)>;

// The lambda holds its own copy of the path, so the reader does not depend on the caller's string
// staying alive.
Reader fromFile(const std::string& path) {
  return [path](GLSL::ShaderObject& stage) { return stage.loadFileIntoString(path); };
}

Reader fromText(const std::string& text) {
  return [text](GLSL::ShaderObject& stage) { return stage.loadStringIntoShader(text); };
}

// The stage wrapper may go once its GL shader object is attached: the
// program keeps that.
void addStage(GLSL::GLShader& program, GLSL::ShaderObject&& stage, bool given, const Reader& read,
              const StageTexts& texts) {
  // Returning before createShader means that no GL object is made for a stage that was left out.
  if (!given) {
    console::line() << texts.noFile;
    if (texts.noFileConsequence) console::line() << texts.noFileConsequence;
    return;
  }
  stage.createShader();
  if (read(stage) != 0) {
    console::line() << texts.loadFailed;
    return;
  }
  console::line() << texts.loaded;
  // Only a compiled stage gets as far as attachShader, so a broken one never takes part in the
  // link.
  if (!stage.compileShaderSource()) {
    console::line() << texts.compileFailed;
    return;
  }
  console::line() << texts.compiledOk;
  program.attachShader(stage);
  stage.getInfoLog();
}

std::unique_ptr<GLSL::GLShader> build(bool vertexGiven, const Reader& vertex, const std::string& geometryPath,
                                      bool fragmentGiven, const Reader& fragment) {
  auto program = std::make_unique<GLSL::GLShader>();
  // Each stage is a temporary that lives until its addStage call ends, long enough to be read,
  // compiled and attached.
  addStage(*program, GLSL::VertexShader(), vertexGiven, vertex, kVertexTexts);
  // Both loaders take the geometry stage from a file, so its reader is made here. With an empty
  // path the reader is built but never called.
  addStage(*program, GLSL::GeometryShader(), !geometryPath.empty(), fromFile(geometryPath), kGeometryTexts);
  addStage(*program, GLSL::FragmentShader(), fragmentGiven, fragment, kFragmentTexts);
  // Linking uses the shaders attached at that moment, so it has to follow all three stages.
  program->link();
  program->getInfoLog();
  return program;
}

}  // namespace

std::unique_ptr<GLSL::GLShader> ShaderHandler::loadFromFile(const std::string& vertexPath,
                                                            const std::string& geometryPath,
                                                            const std::string& fragmentPath) {
  return build(!vertexPath.empty(), fromFile(vertexPath), geometryPath, !fragmentPath.empty(),
               fromFile(fragmentPath));
}

std::unique_ptr<GLSL::GLShader> ShaderHandler::loadFromString(const std::string& vertexSource,
                                                              const std::string& geometryPath,
                                                              const std::string& fragmentSource) {
  // An empty text counts as a stage left out, so the -2 of loadStringIntoShader does not arise
  // from here.
  return build(!vertexSource.empty(), fromText(vertexSource), geometryPath, !fragmentSource.empty(),
               fromText(fragmentSource));
}
