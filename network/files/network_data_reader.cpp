/*
 * Parses an .hdv file, checks it against its own size and only then hands its contents to the
 * model. inputMainFile first settles an interrupted replacement of the .hdv/.ppy pair, then
 * processAtoms reads the cutoff and the stored PDB lines, and gatherStructure replays those lines
 * through takeStoredLine and processLine to rebuild chains and nodes in a StoredStructure apart
 * from the model. The node count found there must account for exactly the bytes left in the file,
 * or the file is refused with a message. The modes themselves are read by readHdvTail, from a
 * stream standing just behind the stored lines.
 */
#include "network/files/network_data_reader.h"

#include <algorithm>
#include <new>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "molecule/network_node_rule.h"
#include "molecule/pdb_atom_record.h"
#include "molecule/pdb_line.h"
#include "network/files/binary_io.h"
#include "network/files/network_data_format.h"
#include "network/files/stored_structure.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/system/file_pair_replacement.h"

namespace network {

// A failed stream reports position -1, which counts as nothing left, so the size checks built on
// this refuse the file.
std::uint64_t bytesLeft(std::istream& in, std::uint64_t fileBytes) {
  const std::streamoff at = in.tellg();
  if (at < 0 || static_cast<std::uint64_t>(at) > fileBytes) return 0;
  return fileBytes - static_cast<std::uint64_t>(at);
}

// On failure problem holds the end of a sentence that processAtoms starts with "the HDV file", and
// head may be partly filled.
bool readHdvHead(std::istream& in, std::uint64_t fileBytes, HdvHead& head, std::string& problem) {
  std::int32_t count = 0;
  if (!binary::readInt32(in, count) || !binary::readFloat32(in, head.cutoff)) {
    problem = "ends before its first fields";
    return false;
  }
  // Every stored line takes at least its 4-byte count.
  if (count < 0 || static_cast<std::uint64_t>(count) > bytesLeft(in, fileBytes) / 4) {
    problem = "holds a line count its size cannot hold";
    return false;
  }
  console::line() << count;
  console::line() << "total amount of atoms to read: " << count << " RC at point of read: " << head.cutoff;
  if (!std::isfinite(head.cutoff) || head.cutoff <= 0.0f || head.cutoff > kMaxCutoff) {
    problem = "holds no usable cutoff";
    return false;
  }
  // No room is reserved for the count: a file may claim far more lines than
  // it holds, and a line takes more of memory than of the file.
  head.lines.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    // The order of these tests matters: the sign is settled before the casts to unsigned, and the
    // length is bounded by the limit and by the rest of the file before readBytes is asked for it.
    std::int32_t bytes = 0;
    std::string line;
    // Only the first stored line can be empty: the others are ATOM, HETATM
    // and TER records. A run of zeros is therefore damage, found at once.
    if (!binary::readInt32(in, bytes) || bytes < (i == 0 ? 0 : 1) ||
        static_cast<std::uint64_t>(bytes) > kMaxStoredLineBytes ||
        static_cast<std::uint64_t>(bytes) > bytesLeft(in, fileBytes) || !binary::readBytes(in, bytes, line)) {
      problem = "holds a stored line that is damaged or cut short";
      return false;
    }
    if (i == 0) console::line() << line;
    head.lines.push_back(std::move(line));
  }
  return true;
}

// The stream must stand at the first byte after the stored lines, and the reads follow the order
// of the file. All 3n-6 compliances are read but only the first `modes` rows: 100 nodes with 20
// modes give 294 compliances and 20 x 300 row values. After a false return tail may be partly
// filled.
bool readHdvTail(std::istream& in, int threeN, int modes, HdvTail& tail) {
  // Nine coordinates are three nodes, the smallest network; the test also keeps columns - 6 from
  // wrapping.
  if (threeN < 9 || modes < 0 || modes > threeN - 6) return false;
  const std::size_t columns = static_cast<std::size_t>(threeN);
  const std::size_t rows = static_cast<std::size_t>(modes);
  tail.compliance = std::make_unique<double[]>(columns - 6);
  tail.modeRows = std::make_unique<double[]>(rows * columns);
  return binary::readFloat64s(in, &tail.kcalPerNewton, 1) && binary::readFloat64s(in, &tail.hapticScale, 1) &&
         binary::readFloat64s(in, tail.compliance.get(), columns - 6) &&
         binary::readFloat64s(in, tail.modeRows.get(), rows * columns);
}

}  // namespace network

namespace {

void appendUnique(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The PDB reader stores its file's first line whatever it holds, and makes
// an atom of it only when it reads whole; every later stored line was one.
bool readsAsAtom(const std::string& line) {
  pdb::AtomLineProblem problem;
  return pdb::readAtomRecord(line, problem).has_value();
}

void takeStoredLine(network::StoredStructure& s, const std::string& line, int index) {
  // The record names are matched as substrings, which is why MASTER, which contains TER, has to be
  // excluded by name.
  const std::string record = pdb::trimmed(pdb::columns(line, 1, 6));
  if (record.find("ATOM") != std::string::npos || record.find("HETATM") != std::string::npos) {
    if (index == 0 && !readsAsAtom(line)) return;
    // A line dropped here adds no node and does not count towards the centre either.
    if (!s.everyAlternateLocation && s.alternates.isRepeat(line)) return;
    ElasticNetworkModel::processLine(line, s, index);
  } else if (record.find("TER") != std::string::npos && record != "MASTER") {
    console::line() << "chain termination" << record;
    appendUnique(s.chainIDs, s.currentChainID);
    // The new chain and the index move together, so currentChain keeps naming the last chain. A
    // TER at the very end leaves an empty chain behind.
    s.chains.emplace_back();
    ++s.currentChain;
  }
}

// A replacement of the pair cut off by the end of its writer is finished,
// or undone, before either file of the pair is read.
void recoverPairOf(const std::string& fileName) {
  namespace fs = std::filesystem;
  const fs::path chosen(fileName);
  if (chosen.extension() != ".hdv" && chosen.extension() != ".ppy") return;
  const std::string restored =
      sys::recoverFilePair(fs::path(chosen).replace_extension(".hdv"), fs::path(chosen).replace_extension(".ppy"));
  if (!restored.empty()) console::line(console::Warning) << restored;
}

network::StoredStructure gatherStructure(const std::vector<std::string>& lines, bool everyAlternateLocation) {
  // Each call starts from an empty structure, so processAtoms can replay the same lines under the
  // other rule.
  network::StoredStructure structure;
  structure.everyAlternateLocation = everyAlternateLocation;
  for (std::size_t i = 0; i < lines.size(); ++i) takeStoredLine(structure, lines[i], static_cast<int>(i));
  return structure;
}

}  // namespace

void ElasticNetworkModel::processLine(std::string line, network::StoredStructure& s, int storedLine) {
  const pdb::AtomRecord record = pdb::readStoredAtomRecord(line);
  // The centre is summed over each atom line that gets here, before the return below drops those
  // that are not nodes.
  s.centreSum = s.centreSum + record.position;
  ++s.atomLines;
  s.currentChainID = record.chainID;
  if (!record.isCAlpha && !record.isPhosphorus) return;

  const bool nucleic = record.isPhosphorus;
  XRKBackboneData node;
  node.position = record.position;
  node.chainID = s.currentChainID;
  node.resName = record.resName;
  node.resSeq = record.resSeq;
  node.nucleicAcid = nucleic;
  // The index into the stored lines, by which the C-alpha export finds the line to rewrite for
  // this node.
  node.storedLine = storedLine;
  if (!pdb::readNumber(record.bFactorText, node.bFactor)) {
    console::line() << "bad cast error in B Factor derivation";
    node.bFactor = 0.0;
  }
  if (nucleic) {
    console::line() << "detected DNA/RNA";
    appendUnique(s.chainIDs, s.currentChainID);
  }
  appendUnique(s.residues, node.resName);
  appendUnique(s.seqNums, node.resSeq);
  if (s.currentChain < 0) {
    console::line() << (nucleic ? "added first DNA Chain" : "Added first protein chain");
    s.chains.emplace_back();
    ++s.currentChain;
  }
  s.chains[s.currentChain].push_back(std::move(node));
  ++s.nodes;
}

// The .ppy is read after inputMainFile, which has completed any interrupted
// replacement of the pair.
void ElasticNetworkModel::inputYFile(const std::string& fileName) {
  // Only the name and the flag are set; the file is not opened here.
  ppMatrixFileName = fileName;
  console::line() << "Y: " << fileName;
  ppMatrixAvailable = true;
}

bool ElasticNetworkModel::inputMainFile(const std::string& fileName) {
  console::line() << "input main file";
  recoverPairOf(fileName);
  // The open stream and the name stay those of the pair read before until
  // the new file has been checked whole.
  std::ifstream candidate(fileName, std::ios::binary);
  try {
    if (!processAtoms(candidate, fileName)) return false;
  } catch (const std::bad_alloc&) {
    network::reportSetupError("File Input Error, the HDV file is too large for the memory available.");
    return false;
  }
  // The stream moves over at the position processAtoms left it, the first byte of the modes.
  hdvStream = std::move(candidate);
  eigenDataFileName = fileName;
  return true;
}

bool ElasticNetworkModel::processAtoms(std::ifstream& in, const std::string& fileName) {
  std::error_code error;
  const std::uint64_t fileBytes = std::filesystem::file_size(fileName, error);
  network::HdvHead head;
  std::string problem = "cannot be opened";
  bool usable = in.is_open() && !error;
  if (usable) usable = network::readHdvHead(in, fileBytes, head, problem);
  network::StoredStructure structure;
  if (usable) {
    const std::uint64_t tailBytes = network::bytesLeft(in, fileBytes);
    structure = gatherStructure(head.lines, true);
    // The tail size tells which rule for alternate locations the file was made with. Four nodes
    // need 640 bytes and three need 256: if the lines give four nodes but 256 bytes remain, the
    // second pass keeps first locations only and may arrive at three. An empty optional also
    // compares unequal, so too few nodes take this path as well.
    if (network::hdvTailBytes(structure.nodes) != tailBytes) {
      network::StoredStructure firstLocations = gatherStructure(head.lines, false);
      if (firstLocations.nodes != structure.nodes) structure = std::move(firstLocations);
    }
    const std::optional<std::uint64_t> tail = network::hdvTailBytes(structure.nodes);
    if (!tail) {
      problem = "holds fewer than three network nodes";
      usable = false;
    } else if (*tail != tailBytes) {
      problem = "does not hold the modes of its " + std::to_string(structure.nodes) + " network nodes";
      usable = false;
    }
  }
  if (!usable) {
    network::reportSetupError("File Input Error, the HDV file " + problem + ".");
    return false;
  }

  // The model's fields change only from here on, after the last check, so a refused file leaves
  // them as they were. The count covers all stored lines, TER records included, and is taken
  // before the lines are moved away.
  totalAmountOfAtoms = static_cast<int>(head.lines.size());
  rc = head.cutoff;
  pdbLines = std::move(head.lines);
  chainIDs = std::move(structure.chainIDs);
  residueList = std::move(structure.residues);
  seqNumList = std::move(structure.seqNums);
  currentChain = structure.currentChain;
  currentChainID = structure.currentChainID;
  backboneList.clear();
  recieveChainList(std::move(structure.chains));
  // At least three nodes were found, each from an atom line, so the divisor is not zero.
  midPoint = structure.centreSum / static_cast<float>(structure.atomLines);
  subtractVectorFromLocalPosition(midPoint);
  return true;
}
