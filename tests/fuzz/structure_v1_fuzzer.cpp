// libFuzzer harness of the version-1 structure file reader: any bytes must
// be read or refused without a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "pdb_loading/version_one_session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  VersionOneSessionFile file;
  readVersionOneSessionFile(in, file);
  return 0;
}
