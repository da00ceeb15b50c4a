#pragma once
// A file replaced whole or not at all: the new contents go to a fresh file
// beside it, reach the disk, and are renamed over the old name. A failure at
// any step leaves whatever stood under the name as it was.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace sys {

// The error of the step that failed, or no error.
std::error_code replaceFileContents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace sys
