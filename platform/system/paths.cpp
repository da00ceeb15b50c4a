/*
 * Finds folders and resources with the error-code forms of the filesystem calls, so a failed
 * lookup falls back to the next choice and does not throw.
 */
#include "platform/system/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace sys {

std::filesystem::path executableFolder() {
  std::error_code ec;
  // The link names the running binary whatever the working folder or argv[0] may be.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path homeFolder() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  std::error_code ec;
  return std::filesystem::current_path(ec);
}

std::filesystem::path resourcePath(const std::filesystem::path& relative) {
  const auto besideExecutable = executableFolder() / relative;
  std::error_code ec;
  if (std::filesystem::exists(besideExecutable, ec)) return besideExecutable;
  // If the working folder cannot be told, current_path gives an empty path and the relative name
  // is tried as it stands.
  const auto inWorkingFolder = std::filesystem::current_path(ec) / relative;
  if (std::filesystem::exists(inWorkingFolder, ec)) return inWorkingFolder;
  return besideExecutable;
}

}  // namespace sys
