#pragma once
// The base name of the processed network files. It comes from the PDB ID
// code, which is whatever column 63 on of the first line holds or whatever
// the user typed, so it is reduced to characters that cannot leave the
// chosen folder or make a hidden or empty name.
#include <cstddef>
#include <string>
#include <string_view>

namespace network {

constexpr std::size_t kMaxFileStemLength = 32;

// Letters, digits, '-' and '_' of text (ASCII only), in order, at most
// kMaxFileStemLength of them.
std::string safeFileStem(std::string_view text);

// The safe stem of the code; when nothing is left, that of the PDB file's
// base name; when nothing is left of either, "network".
std::string dataFileStem(std::string_view pdbCode, std::string_view pdbFilePath);

}  // namespace network
