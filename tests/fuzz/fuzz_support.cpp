/*
 * Gives the fuzz targets a fixed environment and turns bytes in memory into files that a reader
 * can open. setUp swaps the process-wide console sink, clock and memory query, so it has to run
 * before the code under test; later calls return at once. Both scratch functions build a path from
 * the process id and the given name, then hand it to remember, whose exit handler deletes it.
 * hdvOfStoredLines touches no disk: its caller passes the result to scratchFile.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "network/files/network_data_format.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/system/memory.h"

namespace fuzz {
namespace {

struct SilentSink : console::Sink {
  void write(std::string_view) override {}
};

// Every modal step takes 1 ms and 16 GiB are free, so the budget keeps every
// mode and runs no real timing.
struct MillisecondClock : sys::Clock {
  std::int64_t ticks = 0;
  std::int64_t counter() override { return ticks++; }
  std::int64_t frequency() override { return 1000; }
};

std::filesystem::path scratchPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("corvane-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

// Everything made under the temporary folder goes when the run ends.
void remember(const std::filesystem::path& path) {
  // The vector is built before the exit handler is registered, so it is destroyed only after the
  // handler has walked it.
  static std::vector<std::filesystem::path>* made = [] {
    static std::vector<std::filesystem::path> paths;
    std::atexit([] {
      std::error_code ignored;
      for (const auto& p : paths) std::filesystem::remove_all(p, ignored);
    });
    return &paths;
  }();
  // Harnesses reuse the same names for each input, so without this test the list would grow with
  // every run.
  if (std::find(made->begin(), made->end(), path) == made->end()) made->push_back(path);
}

}  // namespace

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  static SilentSink sink;
  console::setSink(&sink);
  static MillisecondClock clock;
  sys::setClock(&clock);
  sys::setMemoryQuery([] { return std::uint64_t{16} << 30; });
  // Numbers in the user's format: the classic one, whatever the machine says.
  ::setenv("LC_ALL", "C", 1);
}

std::string scratchFolder(const std::string& name) {
  const std::filesystem::path path = scratchPath(name);
  std::filesystem::create_directories(path);
  remember(path);
  return path.string();
}

std::string scratchFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = scratchPath(name);
  remember(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::string scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  return scratchFile(name, std::string(reinterpret_cast<const char*>(data), size));
}

std::string hdvOfStoredLines(const std::vector<std::string>& lines, std::uint64_t nodes) {
  std::string bytes;
  auto put = [&bytes](const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); };
  const std::int32_t count = static_cast<std::int32_t>(lines.size());
  const float cutoff = 11.0f;
  put(&count, 4);
  put(&cutoff, 4);
  for (const std::string& line : lines) {
    const std::int32_t length = static_cast<std::int32_t>(line.size());
    put(&length, 4);
    bytes += line;
  }
  // Lines of 2 and 0 bytes put 4 + 4 + (4 + 2) + (4 + 0) = 18 bytes before the tail. The node
  // count must be one for which hdvTailBytes yields a size.
  bytes.append(*network::hdvTailBytes(nodes), '\0');
  return bytes;
}

void fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
  // abort skips the exit handlers, so the scratch files of the failing input stay on disk.
  std::abort();
}

}  // namespace fuzz
