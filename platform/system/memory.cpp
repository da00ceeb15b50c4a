/*
 * Tells how many bytes can still be taken, from an installed query or else from the Linux proc and
 * cgroup files. The system path reads each file to text, parses its leading number, and lowers the
 * MemAvailable figure to the room under the first cgroup limit found. The installed query is
 * shared state behind one mutex.
 */
#include "platform/system/memory.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace sys {
namespace {

std::mutex queryMutex;
std::function<std::uint64_t()> installedQuery;

// A file that does not open gives empty text, which the parsers turn into no value.
std::string readFile(const char* path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads only the leading digits: "  2048 kB" gives 2048, while "max" or a number beyond 64 bits
// gives nothing.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

std::uint64_t systemQuery() {
  std::uint64_t available = parseMemAvailable(readFile("/proc/meminfo")).value_or(0);
  // cgroup v2, then v1.
  const std::pair<const char*, const char*> limits[] = {
      {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
      {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "/sys/fs/cgroup/memory/memory.usage_in_bytes"},
  };
  for (const auto& [limitPath, usagePath] : limits) {
    // Zero room still counts as a limit found; only a missing limit moves on to the v1 files.
    if (auto room = cgroupRoom(readFile(limitPath), readFile(usagePath))) {
      if (*room < available) available = *room;
      break;
    }
  }
  return available;
}

}  // namespace

std::optional<std::uint64_t> parseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view key = "MemAvailable:";
  const auto at = meminfo.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  auto kib = parseNumber(meminfo.substr(at + key.size()));
  if (!kib) return std::nullopt;
  // The file counts in KiB: 2048 becomes 2,097,152 bytes.
  return *kib * 1024;
}

std::optional<std::uint64_t> cgroupRoom(std::string_view limit, std::string_view usage) {
  auto limitValue = parseNumber(limit);
  if (!limitValue) return std::nullopt;  // "max", absent or unreadable: no limit
  const std::uint64_t used = parseNumber(usage).value_or(0);
  // Usage can stand above the limit, and the unsigned difference would then wrap to a huge number.
  return used >= *limitValue ? 0 : *limitValue - used;
}

std::uint64_t availablePhysicalMemory() {
  std::function<std::uint64_t()> query;
  {
    std::lock_guard<std::mutex> lock(queryMutex);
    query = installedQuery;
  }
  // Runs on a copy, outside the lock, so a query may itself call setMemoryQuery without deadlock.
  return query ? query() : systemQuery();
}

void setMemoryQuery(std::function<std::uint64_t()> query) {
  std::lock_guard<std::mutex> lock(queryMutex);
  installedQuery = std::move(query);
}

}  // namespace sys
