/*
 * Works out file sizes from a node count, with every step checked for overflow, so that a file can
 * be measured before memory is made for it.
 */
#include "network/files/network_data_format.h"

#include <filesystem>
#include <system_error>

#include "platform/console/console.h"
#include "platform/ui/prompter.h"

namespace network {

std::optional<std::uint64_t> hdvTailBytes(std::uint64_t nodes) {
  // Below two nodes threeN - 6 would wrap around. Three nodes give 3 * 10 doubles and 16 bytes
  // more, 256 in all.
  if (nodes < 3) return std::nullopt;
  std::uint64_t threeN = 0, doubles = 0, bytes = 0, total = 0;
  if (__builtin_mul_overflow(nodes, 3u, &threeN) || __builtin_mul_overflow(threeN - 6, threeN + 1, &doubles) ||
      __builtin_mul_overflow(doubles, 8u, &bytes) || __builtin_add_overflow(bytes, 16u, &total))
    return std::nullopt;
  return total;
}

std::optional<std::uint64_t> ppyBytes(std::uint64_t nodes) {
  std::uint64_t threeN = 0, doubles = 0, bytes = 0;
  if (__builtin_mul_overflow(nodes, 3u, &threeN) || __builtin_mul_overflow(threeN, threeN, &doubles) ||
      __builtin_mul_overflow(doubles, 8u, &bytes))
    return std::nullopt;
  return bytes;
}

bool holdsResponseMatrix(const std::string& name, std::uint64_t nodes) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(name, error);
  // An empty optional equals no number, so a node count that overflows gives false.
  return !error && ppyBytes(nodes) == bytes;
}

void reportSetupError(const std::string& text) {
  console::line(console::Warning) << text;
  ui::showMessage(text, "Elastic Network Setup Error");
}

}  // namespace network
