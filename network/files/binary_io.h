#pragma once
// Raw little-endian fields of the processed network files: int32, IEEE 754
// float32 and float64, no padding. Every call reports whether the stream
// took or gave all of its bytes.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

namespace network::binary {

// The files are this machine's memory image of those types.
static_assert(std::endian::native == std::endian::little, "the network files are little-endian");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);

bool writeInt32(std::ostream& out, std::int32_t value);
bool writeFloat32(std::ostream& out, float value);
bool writeFloat64s(std::ostream& out, const double* values, std::size_t count);
bool writeBytes(std::ostream& out, const std::string& bytes);

bool readInt32(std::istream& in, std::int32_t& value);
bool readFloat32(std::istream& in, float& value);
bool readFloat64s(std::istream& in, double* values, std::size_t count);
bool readBytes(std::istream& in, std::size_t count, std::string& bytes);

}  // namespace network::binary
