#pragma once
// Reads a PDB file from the test data, records the console and every
// prompt, and releases what the reader hands over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"

namespace testpdb {

inline std::string dataFile(const std::string& name) {
  return std::string(CORVANE_TEST_DATA_DIR) + "/" + name;
}

inline int occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++count;
  return count;
}

class ReaderTest : public ::testing::Test {
 protected:
  // Reads the file; the outcome, the console and the model stay in the fixture.
  void read(const std::string& path) {
    reader = std::make_unique<FileHandle>();
    testconsole::capture();
    ok = reader->openFile(path);
    console = testconsole::captured();
    model = reader->getElasticNetwork();
    atoms = reader->getAtomList();
    reader->enterResDataToXRK();
  }
  void readData(const std::string& name) { read(dataFile(name)); }

  std::vector<std::size_t> chainSizes() const {
    std::vector<std::size_t> sizes;
    for (const auto& chain : model->chainList) sizes.push_back(chain.size());
    return sizes;
  }

  void TearDown() override {
    // The reader hands its atoms and model over for good; the test is their
    // last owner.
    for (Atom* atom : atoms) delete atom;
    testconsole::capture();
    delete model;
    testconsole::captured();
  }

  ui::ScriptedPrompter prompter;
  std::unique_ptr<FileHandle> reader;
  bool ok = false;
  std::string console;
  ElasticNetworkModel* model = nullptr;
  std::vector<Atom*> atoms;
};

}  // namespace testpdb
