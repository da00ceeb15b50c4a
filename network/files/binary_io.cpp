/*
 * Moves values and byte runs unchanged between memory and a stream. The writers all go through put
 * and the readers through get, which turn the stream's state into the result. A failed stream
 * stays failed until it is cleared, so calls can be chained with && in file order.
 */
#include "network/files/binary_io.h"

namespace network::binary {
namespace {

bool put(std::ostream& out, const void* data, std::size_t bytes) {
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
  return static_cast<bool>(out);
}

bool get(std::istream& in, void* data, std::size_t bytes) {
  in.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes));
  return static_cast<bool>(in) && static_cast<std::size_t>(in.gcount()) == bytes;
}

}  // namespace

bool writeInt32(std::ostream& out, std::int32_t value) { return put(out, &value, sizeof value); }
bool writeFloat32(std::ostream& out, float value) { return put(out, &value, sizeof value); }
bool writeFloat64s(std::ostream& out, const double* values, std::size_t count) {
  return put(out, values, count * sizeof(double));
}
bool writeBytes(std::ostream& out, const std::string& bytes) { return put(out, bytes.data(), bytes.size()); }

bool readInt32(std::istream& in, std::int32_t& value) { return get(in, &value, sizeof value); }
bool readFloat32(std::istream& in, float& value) { return get(in, &value, sizeof value); }
bool readFloat64s(std::istream& in, double* values, std::size_t count) {
  return get(in, values, count * sizeof(double));
}
// The string is sized before a byte is read, so the caller must bound count first. After a failed
// read it still has count bytes.
bool readBytes(std::istream& in, std::size_t count, std::string& bytes) {
  bytes.resize(count);
  return get(in, bytes.data(), count);
}

}  // namespace network::binary
