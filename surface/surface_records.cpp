// Binary records of one atom: little-endian, unpadded; strings as an int32
// byte count and the text up to its first NUL, without a terminator. The
// writers only append; the stream keeps any failure for the caller.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "surface/atom_surface.h"

static_assert(std::endian::native == std::endian::little, "the records are little-endian");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

namespace {

template <typename T>
void put(std::ostream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(std::ostream& out, const std::string& text) {
  const std::size_t length = std::strlen(text.c_str());
  put(out, static_cast<std::int32_t>(length));
  out.write(text.data(), static_cast<std::streamsize>(length));
}

void putVector(std::ostream& out, const Vector3d& v) {
  put(out, v.x);
  put(out, v.y);
  put(out, v.z);
}

void putFlag(std::ostream& out, bool flag) { put(out, static_cast<std::int32_t>(flag ? 1 : 0)); }

}  // namespace

void serializeGeneralInfo(const Atom& atom, std::ostream& out) {
  putText(out, atom.element);
  putVector(out, atom.localPosition);
  putText(out, atom.info);
  put(out, atom.radius);
  putVector(out, atom.colour);
  putText(out, atom.resSeq);
  putText(out, atom.chainID);
  putText(out, atom.resName);
}

void serializeSpaceFilling(const Atom& atom, std::ostream& out) {
  serializeGeneralInfo(atom, out);
  putFlag(out, atom.water);
}

void serializeXRK(const Atom& atom, std::ostream& out) {
  serializeGeneralInfo(atom, out);
  putFlag(out, atom.selected);
  putFlag(out, atom.forceRenderMode);
  putVector(out, atom.hapticForce);
  put(out, atom.forceMagnitude);
  putVector(out, atom.savedForce);
  putVector(out, atom.initContactPoint);
  putVector(out, atom.appliedForce);
  putVector(out, atom.deformedPosition);
  putVector(out, atom.forceRenderVector);
  put(out, atom.bFactor);
  put(out, atom.eqForce);
}
