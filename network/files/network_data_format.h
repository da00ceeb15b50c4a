#pragma once
// Sizes of the processed network files. Neither file stores N: it follows
// from the node lines among the stored PDB lines, and every other size
// follows from N.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace network {

// Cutoffs (ångström) up to here stay finite floats in scene units, ten
// times larger; the float maximum is about 3.4e38.
constexpr float kMaxCutoff = 1.0e37f;

// No PDB line comes near this; a larger count is a damaged file.
constexpr std::size_t kMaxStoredLineBytes = 4096;

// Bytes after the stored lines of an .hdv of n nodes: kcalPerNewton and S,
// 3n-6 compliances and 3n-6 mode rows of 3n doubles, that is
// 16 + 8 (3n-6)(3n+1). Nothing for fewer than three nodes or on overflow.
std::optional<std::uint64_t> hdvTailBytes(std::uint64_t nodes);
// Bytes of a .ppy of n nodes: 3n x 3n doubles, 72 n^2.
std::optional<std::uint64_t> ppyBytes(std::uint64_t nodes);

// The file at name is exactly the .ppy of a network of `nodes` nodes.
bool holdsResponseMatrix(const std::string& name, std::uint64_t nodes);

// Shown, with the console line, when processed data cannot be used.
void reportSetupError(const std::string& text);

}  // namespace network
