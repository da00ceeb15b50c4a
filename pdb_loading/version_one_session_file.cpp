/*
 * Parses a version-1 session stream front to back into a VersionOneSessionFile.
 * readVersionOneSessionFile checks the version, reads the header, tests the atom count against the
 * remaining bytes, then reads the atoms and the view block through a Reader. Reader methods return
 * false at the first field that cannot be read, and that ends the parse as Damaged. The stream has
 * to be seekable, since the length tests measure the distance to its end.
 */
#include "pdb_loading/version_one_session_file.h"

#include "network/files/binary_io.h"

namespace {

namespace bin = network::binary;

// Bytes from the read position to the end; the stream is left where it was.
std::streamoff bytesLeft(std::istream& in) {
  const std::streampos here = in.tellg();
  if (here < 0) return -1;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(here);
  return end < here ? -1 : static_cast<std::streamoff>(end - here);
}

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}

  bool text(std::string& out) {
    std::int32_t count = 0;
    if (!bin::readInt32(in_, count)) return false;
    // Tested before the string is read, so a false length cannot ask for a huge buffer. bytesLeft
    // gives -1 for a failed stream, which refuses even a count of 0.
    if (count < 0 || count > VersionOneSessionFile::kMaxStringBytes || count > bytesLeft(in_)) return false;
    return bin::readBytes(in_, static_cast<std::size_t>(count), out);
  }
  bool number(float& out) { return bin::readFloat32(in_, out); }
  bool number(std::int32_t& out) { return bin::readInt32(in_, out); }
  bool number(double& out) { return bin::readFloat64s(in_, &out, 1); }
  bool vector(Vector3d& out) { return number(out.x) && number(out.y) && number(out.z); }
  template <typename T, std::size_t N>
  bool numbers(T (&out)[N]) {
    for (T& v : out)
      if (!number(v)) return false;
    return true;
  }
  // Any positive integer counts as true here, unlike the header flags, which have to equal 1.
  bool flagAbove0(bool& out) {
    std::int32_t v = 0;
    if (!number(v)) return false;
    out = v > 0;
    return true;
  }

 private:
  std::istream& in_;
};

bool readAtom(Reader& r, VersionOneAtomRecord& a) {
  // The order of the calls is the field order of the file; && runs them left to right and stops at
  // the first failure.
  return r.text(a.element) && r.vector(a.position) && r.text(a.info) && r.number(a.radius) && r.vector(a.colour) &&
         r.text(a.resSeq) && r.text(a.chainID) && r.text(a.resName) && r.flagAbove0(a.selected) &&
         r.flagAbove0(a.forceRenderMode) && r.vector(a.hapticForce) && r.number(a.forceMagnitude) &&
         r.vector(a.savedForce) && r.vector(a.initContactPoint) && r.vector(a.appliedForce) &&
         r.vector(a.deformedPosition) && r.vector(a.forceRenderVector) && r.number(a.bFactor) &&
         r.number(a.eqForce) && r.text(a.pdbLine);
}

// The smallest record: the fixed fields of the network record and six
// empty strings.
constexpr std::streamoff kMinRecordBytes = 48 + 96 + 4;

}  // namespace

VersionOneProblem readVersionOneSessionFile(std::istream& in, VersionOneSessionFile& file) {
  if (!in) return VersionOneProblem::NotOpened;
  Reader r(in);
  std::int32_t version = 0;
  // An empty file opens but ends here, as Damaged rather than NotOpened.
  if (!r.number(version)) return VersionOneProblem::Damaged;
  if (version != VersionOneSessionFile::kVersion) return VersionOneProblem::WrongVersion;
  std::int32_t flag1 = 0, flag3 = 0, count = 0;
  if (!r.number(flag1) || !r.number(flag3) || !r.number(file.value) || !r.number(count))
    return VersionOneProblem::Damaged;
  file.flag1 = flag1 == 1;
  file.flag3 = flag3 == 1;
  // A count the remaining bytes cannot hold is refused before anything is
  // made for it.
  const std::streamoff left = bytesLeft(in);
  // With 300 bytes left, 300 / 148 allows 2 records, so a count of 3 is refused.
  if (count < 0 || left < 0 || count > left / kMinRecordBytes) return VersionOneProblem::Damaged;
  file.atoms.resize(static_cast<std::size_t>(count));
  for (VersionOneAtomRecord& atom : file.atoms)
    if (!readAtom(r, atom)) return VersionOneProblem::Damaged;
  if (!r.numbers(file.block16a) || !r.numbers(file.block9a) || !r.numbers(file.block9b) ||
      !r.numbers(file.block16b) || !r.numbers(file.block3) || !r.numbers(file.block40))
    return VersionOneProblem::Damaged;
  return VersionOneProblem::None;
}
