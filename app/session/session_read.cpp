// Open Session's reading of the file: all of it is checked before the
// window changes anything, and a refusal names the file.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "app/session/session_file.h"

namespace QZR {

ParsedSession readSessionFile(const std::filesystem::path& path) {
  ParsedSession parsed;
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  if (!in) {
    parsed.problem = std::strerror(errno);
  } else if (const std::uintmax_t length = std::filesystem::file_size(path, error); error) {
    parsed.problem = error.message();
  } else {
    parsed = parseSession(in, length);
  }
  if (!parsed.record) parsed.problem = "The session file " + path.string() + " cannot be opened: " + parsed.problem + ".";
  return parsed;
}

}  // namespace QZR
