#include "view/shader_object.h"

#include <fstream>
#include <limits>
#include <new>

namespace GLSL {
namespace {

// The sources are read byte for byte, so Windows line ends arrive with
// their CR.
void dropCarriageReturns(std::string& text) {
  std::string::size_type kept = 0;
  for (std::string::size_type i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[kept++] = text[i];
  text.resize(kept);
}

}  // namespace

unsigned int ShaderObject::getFileLength(std::istream& stream) {
  if (!stream.good()) return 0;
  stream.seekg(0, std::ios::end);
  const std::streamoff length = stream.tellg();
  stream.seekg(0, std::ios::beg);
  // A folder opens as a stream whose end lies at the largest offset.
  if (length <= 0 || length > std::numeric_limits<unsigned int>::max()) return 0;
  return static_cast<unsigned int>(length);
}

int ShaderObject::loadFileIntoString(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return -1;
  const unsigned int length = getFileLength(file);
  if (length == 0) return -2;
  std::string text;
  try {
    text.resize(length);
  } catch (const std::bad_alloc&) {
    return -3;
  }
  // A file that grew since its length was taken is read only that far.
  file.read(text.data(), length);
  text.resize(static_cast<std::string::size_type>(file.gcount()));
  dropCarriageReturns(text);
  source = std::move(text);
  return 0;
}

int ShaderObject::loadStringIntoShader(const std::string& text) {
  if (text.empty()) return -2;
  source = text;
  return 0;
}

}  // namespace GLSL
