#pragma once
// The fields of an .hdv as the two reading phases take them, each size
// checked against the bytes the file still holds before anything is made
// from it.
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace network {

struct HdvHead {
  float cutoff = 0.0f;  // angstrom
  std::vector<std::string> lines;
};

// Bytes from the stream's position to fileBytes; 0 when the position is unknown.
std::uint64_t bytesLeft(std::istream& in, std::uint64_t fileBytes);

// Fields 1 to 3 (line count, cutoff, stored lines) from the start of a file
// of fileBytes bytes. False, with the problem in words for the user, when a
// read fails or a size does not fit.
bool readHdvHead(std::istream& in, std::uint64_t fileBytes, HdvHead& head, std::string& problem);

struct HdvTail {
  double kcalPerNewton = 0.0;
  double hapticScale = 0.0;
  std::unique_ptr<double[]> compliance;  // [3N-6]
  std::unique_ptr<double[]> modeRows;    // [modes x 3N]
};

// Fields 4 to 7 with only the first `modes` mode rows; false when a read fails.
bool readHdvTail(std::istream& in, int threeN, int modes, HdvTail& tail);

}  // namespace network
