#pragma once
// What the harnesses share: a console that drops its lines (printing would
// slow each run a hundredfold), scratch files, a fast machine for the mode
// budget, and a check that turns a broken promise into a crash libFuzzer
// keeps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Installs the silent console and the fast machine once per process.
void setUp();

// A folder of this process under the temporary folder; removed at exit.
std::string scratchFolder(const std::string& name);
// A file of this process under the temporary folder, written with the
// bytes; removed at exit.
std::string scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string scratchFile(const std::string& name, const std::string& bytes);

// An .hdv of the stored lines, cutoff 11 Å, with a tail of zeros sized for
// `nodes` nodes.
std::string hdvOfStoredLines(const std::vector<std::string>& lines, std::uint64_t nodes);

[[noreturn]] void fail(const char* condition, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) ::fuzz::fail(#condition, __FILE__, __LINE__); \
  } while (false)
