// The PDB reader on any text. Beyond not crashing: what it hands the model
// agrees with what it read, and the processed files' first reading phase,
// given the lines the reader stored, finds the same nodes in the same order,
// as the stored modes need.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/scripted_prompter.h"
#include "stored_network.h"

namespace {

bool finite(const Vector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void checkStoredLinesGiveTheSameNodes(const ElasticNetworkModel& read) {
  std::size_t nodes = 0;
  for (const auto& chain : read.chainList) nodes += chain.size();
  // Small networks only: the tail grows with the square of N.
  if (nodes < 3 || nodes > 40) return;
  for (const std::string& line : read.pdbLines)
    if (line.empty() || line.size() > network::kMaxStoredLineBytes) return;
  const std::string path = fuzz::scratchFile("stored.hdv", fuzz::hdvOfStoredLines(read.pdbLines, nodes));
  ElasticNetworkModel again;
  FUZZ_CHECK(again.inputMainFile(path));
  FUZZ_CHECK(again.pdbLines == read.pdbLines);
  FUZZ_CHECK(again.chainList.size() == read.chainList.size());
  for (std::size_t c = 0; c < read.chainList.size(); ++c) {
    FUZZ_CHECK(again.chainList[c].size() == read.chainList[c].size());
    for (std::size_t i = 0; i < read.chainList[c].size(); ++i) {
      const XRKBackboneData& a = again.chainList[c][i];
      const XRKBackboneData& b = read.chainList[c][i];
      FUZZ_CHECK(a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z);
      FUZZ_CHECK(a.resSeq == b.resSeq && a.resName == b.resName && a.chainID == b.chainID);
      FUZZ_CHECK(a.nucleicAcid == b.nucleicAcid);
      FUZZ_CHECK(a.bFactor == b.bFactor || (std::isnan(a.bFactor) && std::isnan(b.bFactor)));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  ui::ScriptedPrompter prompter;
  const std::string path = fuzz::scratchFile("input.pdb", data, size);
  auto reader = std::make_unique<FileHandle>();
  const bool read = reader->openFile(path);
  std::unique_ptr<ElasticNetworkModel> model(reader->getElasticNetwork());
  const std::vector<Atom*> atoms = reader->getAtomList();

  FUZZ_CHECK(read == !atoms.empty());
  FUZZ_CHECK(static_cast<int>(atoms.size()) == reader->getAmountOfAtoms());
  for (const Atom* atom : atoms) FUZZ_CHECK(finite(atom->localPosition));
  if (read) {
    FUZZ_CHECK(model->totalAmountOfAtoms == static_cast<int>(model->pdbLines.size()));
    std::size_t nodes = 0;
    for (const auto& chain : model->chainList) {
      nodes += chain.size();
      for (const XRKBackboneData& node : chain) FUZZ_CHECK(finite(node.position));
    }
    FUZZ_CHECK(nodes == model->backboneList.size());
    FUZZ_CHECK(nodes <= atoms.size());
    for (const XRKBackboneData& node : model->backboneList) FUZZ_CHECK(finite(node.position));
    // No node among the atoms is told to the user.
    const bool told = !prompter.messages().empty() &&
                      prompter.messages().back().text.rfind("No C-alpha or phosphorus atom", 0) == 0;
    FUZZ_CHECK(told == (nodes == 0));
    checkStoredLinesGiveTheSameNodes(*model);
  } else {
    FUZZ_CHECK(model->backboneList.empty() && model->chainList.empty());
  }
  for (Atom* atom : atoms) delete atom;
  return 0;
}
