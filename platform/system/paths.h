#pragma once
#include <filesystem>

namespace sys {

// Folder of the running executable; the working folder if it cannot be told.
std::filesystem::path executableFolder();

// The user's home folder ($HOME, else the password database, else the
// working folder).
std::filesystem::path homeFolder();

// A resource named with '/' separators, looked up beside the executable and
// then in the working folder; the first existing path, or the path beside
// the executable when neither exists.
std::filesystem::path resourcePath(const std::filesystem::path& relative);

}  // namespace sys
