#pragma once
// Available physical memory in bytes: MemAvailable, never more than what a
// cgroup limit leaves. Tests replace the query with a scripted one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace sys {

std::uint64_t availablePhysicalMemory();

// Installs a query in place of the system's; an empty function restores it.
void setMemoryQuery(std::function<std::uint64_t()> query);

// The parts of the system query, exposed so they can be tested on file text.
std::optional<std::uint64_t> parseMemAvailable(std::string_view meminfo);
// Free room under a cgroup limit given the limit and usage file contents
// ("max" means no limit).
std::optional<std::uint64_t> cgroupRoom(std::string_view limit, std::string_view usage);

}  // namespace sys
