/*
 * Builds a version 1 session as a byte string, writes it to a temporary file and reads it back
 * through FileHandle::de_serialize. The layout is five 32-bit integers, the atoms with their PDB
 * lines, 53 floats and 40 integers. One test checks the values that come back, the other damages
 * single bytes or cuts the string and expects a refusal that changes nothing. The fixture's
 * variables receive the output, and their starting values show whether a read has touched them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/console_capture.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"
#include "surface/atom_surface.h"

namespace {

// Writes the raw bytes in the machine's own byte order; the byte offsets patched in the damage
// test rely on little-endian integers.
template <typename T>
void put(std::ostream& out, T v) {
  out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

// A 32-bit byte count, then the characters without a terminating zero.
void putText(std::ostream& out, const std::string& text) {
  put(out, static_cast<std::int32_t>(text.size()));
  out << text;
}

// Two atoms written by the record writer, each followed by its PDB line.
std::string sessionFile() {
  std::vector<Mass*> masses;
  Atom first({1, 2, 3}, {1, 0, 0}, "CA ALA A  12", 20.0f, 0, masses, "C", "12", "ALA", "A");
  Atom second({4, 5, 6}, {0, 1, 0}, "CA GLY B  13", 20.0f, 1, masses, "C", "13", "GLY", "B");
  first.selected = true;
  first.bFactor = 7.5;
  std::ostringstream out;
  // Bytes 0-19: the version comes first, 42 is read back as value, and the last number is the atom
  // count.
  for (std::int32_t v : {1, 1, 0, 42, 2}) put(out, v);
  for (const Atom* atom : {&first, &second}) {
    serializeXRK(*atom, out);
    putText(out, "ATOM      2  CA  ALA A  12");
  }
  // The floats count up from 0 across all five blocks, so the last block holds 50, 51 and 52 and
  // b3[2] must be 52.
  for (int i = 0; i < 16 + 9 + 9 + 16 + 3; ++i) put(out, float(i));
  for (int i = 0; i < 40; ++i) put(out, std::int32_t(i));
  return out.str();
}

class VersionOneSession : public ::testing::Test {
 protected:
  bool read(const std::string& bytes) {
    {
      // The inner scope closes the stream, so all bytes are on disk before the reader opens the
      // file.
      std::ofstream out(path, std::ios::binary);
      out << bytes;
    }
    reader = std::make_unique<FileHandle>();
    testconsole::capture();
    const bool ok = reader->de_serialize(path, flag1, flag2, flag3, b16a, b9a, b9b, b16b, b3, value, b40);
    testconsole::captured();
    return ok;
  }
  void TearDown() override {
    std::remove(path.c_str());
    // The damage test frees its readers itself and leaves the pointer null.
    if (!reader) return;
    for (Atom* atom : reader->getAtomList()) delete atom;
    testconsole::capture();
    delete reader->getElasticNetwork();
    testconsole::captured();
  }
  // The test name in the path keeps tests that run at the same time from sharing a file.
  std::string path = testing::TempDir() + "version_one_" +
                     testing::UnitTest::GetInstance()->current_test_info()->name() + ".session";
  ui::ScriptedPrompter prompter;
  std::unique_ptr<FileHandle> reader;
  bool flag1 = false, flag2 = true, flag3 = false;
  float b16a[16] = {}, b9a[9] = {}, b9b[9] = {}, b16b[16] = {}, b3[3] = {};
  int value = -1, b40[40] = {};
};

TEST_F(VersionOneSession, ReadsWhatOurWriterWrote) {
  ASSERT_TRUE(read(sessionFile()));
  EXPECT_TRUE(flag1);
  EXPECT_TRUE(flag2);  // left as passed
  EXPECT_FALSE(flag3);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(b3[2], 52.0f);
  EXPECT_EQ(b40[39], 39);
  const auto atoms = reader->getAtomList();
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[1]->localPosition, Vector3d(4, 5, 6));
  EXPECT_EQ(atoms[1]->chainID, "B");
  EXPECT_TRUE(atoms[0]->selected);
  EXPECT_EQ(atoms[0]->bFactor, 7.5);
  ElasticNetworkModel* model = reader->getElasticNetwork();
  EXPECT_EQ(model->getContactList().size(), 1u);
  // Reader and model point to the same Atom objects, so they are deleted through one list only.
  EXPECT_EQ(model->getAtom(1), atoms[1]);
  EXPECT_TRUE(model->ppMatrixAvailable);
}

TEST_F(VersionOneSession, DamagedFilesAreRefusedWhole) {
  const std::string good = sessionFile();
  std::string hugeCount = good, negativeCount = good, hugeString = good, badVersion = good;
  // Bytes 16-19 hold the atom count: 0x7f in the lowest makes it 127, while 0x80 in the highest
  // makes it negative.
  hugeCount[16] = '\x7f';
  negativeCount[19] = '\x80';
  hugeString[20] = '\xff';  // the first element's byte count
  hugeString[23] = '\x7f';
  badVersion[0] = 2;
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "short or damaged"},
      {"header only", good.substr(0, 12), "short or damaged"},
      {"cut in an atom", good.substr(0, 60), "short or damaged"},
      {"cut in the view block", good.substr(0, good.size() - 5), "short or damaged"},
      {"huge atom count", hugeCount, "short or damaged"},
      {"negative atom count", negativeCount, "short or damaged"},
      {"huge string", hugeString, "short or damaged"},
      {"version 2", badVersion, "Unable to determine Session File Version..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompter keeps the boxes of earlier cases, so each case must add exactly one.
    const std::size_t shown = prompter.messages().size();
    EXPECT_FALSE(read(c.bytes));
    EXPECT_TRUE(reader->getAtomList().empty());
    EXPECT_EQ(reader->getElasticNetwork()->getAmountOfAtoms(), 0);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(b40[0], 0);
    ASSERT_EQ(prompter.messages().size(), shown + 1);
    EXPECT_NE(prompter.messages().back().text.find(c.message), std::string::npos);
    EXPECT_EQ(prompter.messages().back().caption, "Session File Error");
    // The next read() replaces the reader but would not free this model.
    delete reader->getElasticNetwork();
    reader.reset();
  }
}

}  // namespace
