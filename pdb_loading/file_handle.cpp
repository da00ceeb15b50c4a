/*
 * Loads a PDB structure line by line and turns it into atoms, a backbone and the nodes of an
 * elastic network. openFile times processFile, which gives the first line to readHeaderLine and
 * then sends every line through readRecordLine, except those of the experiment block that
 * searchExperimentDetails consumes. Atom records go through addAtom, and C-alpha and phosphorus
 * atoms also through addNode, which files them under the chain currentChain points to. After the
 * last line, handOverStructure moves everything to the atoms' mid point and passes it to the
 * network; this needs at least one atom. The residue and chain ID lists are passed separately, by
 * enterResDataToXRK.
 */
#include "pdb_loading/file_handle.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "math/parallel_work.h"
#include "molecule/pdb_line.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/ui/prompter.h"

namespace {

const std::string kPlaceholderCode = "XXXX";
const std::string kPdbFileError = "PDB File Error";

// The linear search keeps the order of first appearance, which a sorted set would lose.
void appendUnique(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The line that opens the experiment block, padded to 80 columns.
bool isExperimentalDetailsLine(const std::string& line) {
  // The words take 31 characters and the 49 blanks bring them to 80. The whole text is searched
  // for, so a line matches only with its trailing blanks in place.
  static const std::string k200 = "REMARK 200 EXPERIMENTAL DETAILS" + std::string(49, ' ');
  static const std::string k210 = "REMARK 210 EXPERIMENTAL DETAILS" + std::string(49, ' ');
  return contains(line, k200.c_str()) || contains(line, k210.c_str());
}

bool isExperimentBlockLine(const std::string& line) {
  // A line shorter than ten characters compares as different and does not throw, because the start
  // position 0 is valid even in an empty string.
  return line.compare(0, 10, "REMARK 200") == 0 || line.compare(0, 10, "REMARK 210") == 0;
}

// The text after the first ':' (runs of ':' count as one), trimmed.
std::string valueAfterColon(const std::string& line) {
  std::vector<std::string> pieces;
  boost::split(pieces, line, boost::is_any_of(":"), boost::token_compress_on);
  // Only the piece up to the next colon is returned: "A : B : C" gives "B". Without a colon there
  // is a single piece and the result is empty.
  return pieces.size() > 1 ? pdb::trimmed(pieces[1]) : std::string();
}

const char* describe(pdb::AtomLineProblem problem) {
  switch (problem) {
    case pdb::AtomLineProblem::TooShort: return "too short for the atom columns";
    case pdb::AtomLineProblem::CoordinatesOutOfRange: return "coordinates are out of range";
    default: return "coordinates are not numbers";
  }
}

Vector3d colourOf(const std::map<std::string, std::vector<float>>& colours,
                  const std::string& element) {
  const auto found = colours.find(element);
  // An element missing from the table, or listed with fewer than three components, is drawn mid
  // grey, so the three reads below stay inside the vector.
  if (found == colours.end() || found->second.size() < 3) return Vector3d(0.5f, 0.5f, 0.5f);
  return Vector3d(found->second[0], found->second[1], found->second[2]);
}

float radiusOf(const std::map<std::string, float>& radii, const std::string& element) {
  const auto found = radii.find(element);
  return found == radii.end() ? 10.0f : found->second;
}

}  // namespace

FileHandle::FileHandle()
    : frequency(sys::performanceFrequency()),
      dataTables(std::make_unique<DataTables>()),
      elasticNetwork(new ElasticNetworkModel()) {}

FileHandle::~FileHandle() = default;

bool FileHandle::openFile(const std::string& path) {
  // -1 means that no chain is open yet; the first node or TER record then opens chain 0.
  currentChain = -1;
  startTime = sys::performanceCounter();
  const bool read = processFile(path);
  endTime = sys::performanceCounter();
  console::line() << "Time taken to load file: "
                  << static_cast<double>(endTime - startTime) / static_cast<double>(frequency);
  return read;
}

bool FileHandle::processFile(const std::string& path) {
  // Reset before the file is opened, so a file that cannot be opened or is empty makes the
  // function return false.
  amountOfAtoms = 0;
  std::ifstream file(path);
  std::string line;
  pdb::LineSource lines(file);
  if (!file.is_open()) {
    console::line() << "Unable to open file";
  } else if (!lines.next(line)) {
    console::line(console::Warning) << "The file is empty";
  } else {
    // Counts the first line, which readHeaderLine stores whatever its record is. Later only
    // accepted atom records and TER records add to the count.
    storedLines = 1;
    // The file name without folder and extension is offered as the code: "data/1abc.pdb" gives
    // "1abc".
    readHeaderLine(line, std::filesystem::path(path).stem().string());
    // A file without a header starts with its first record.
    readRecordLine(line, lines.number(), false);
    while (lines.next(line)) {
      if (isExperimentalDetailsLine(line)) {
        elasticNetwork->savePdBHeaderLine(line);
        std::string leftover;
        // False means that both values are known or the file has ended, so no line is left to
        // handle. Otherwise the search has already read the first line after the block, which must
        // still be taken as a record here or an atom could be lost.
        if (!searchExperimentDetails(lines, leftover)) continue;
        line = std::move(leftover);
      }
      readRecordLine(line, lines.number(), true);
    }
    file.close();
    if (modelCount > 1)
      console::line(console::Warning) << "Read the first of " << modelCount << " models; "
                                      << modelCount - 1 << " further models skipped";
    if (misalignedNodeNames > 0)
      console::line() << misalignedNodeNames
                      << " C-alpha or phosphorus atom names start in column 13 instead of 14; they were read as"
                         " network nodes";
    if (alternateLocationsSkipped > 0)
      console::line() << "Skipped " << alternateLocationsSkipped
                      << " records of further alternate locations";
    if (amountOfAtoms == 0) {
      console::line(console::Warning) << "No ATOM or HETATM record read from the file";
    } else {
      // The mid point is worked out before the call because the hand-over shifts the very
      // positions it is averaged from.
      handOverStructure(getMidPoint());
      if (coordDataList.empty()) reportNoNetworkNode();
    }
  }
  printSummary();
  return amountOfAtoms > 0;
}

// Only a HEADER record carries the ID code (columns 63-66); any other first
// line is a record of the file's body, whose columns there mean something else.
void FileHandle::readHeaderLine(const std::string& line, const std::string& fileName) {
  elasticNetwork->addLineInfo(line);
  elasticNetwork->savePdBHeaderLine(line);
  const bool header = pdb::isHeaderRecord(line);
  std::string code = header ? pdb::trimmed(pdb::columnsFrom(line, 63)) : std::string();
  console::line() << "Before: " << code;
  // The user is asked when there is no HEADER record or when its code is the placeholder; any
  // other header code is taken as it stands.
  if (!header || code == kPlaceholderCode) code = askForPdbCode(fileName);
  elasticNetwork->enterPDBName(code);
  console::line() << code;
}

std::string FileHandle::askForPdbCode(const std::string& offered) const {
  const std::optional<std::string> typed = ui::prompter().askText(
      ui::TextQuestion{"File Data Warning", "Please Enter PDB code for current protein", offered,
                       ui::TextKind::PdbCode});
  // The code names the processed data files, so an unanswered question keeps
  // the placeholder rather than an empty name.
  const std::string code = typed ? pdb::trimmed(*typed) : std::string();
  if (code.empty()) {
    console::line(console::Warning) << "No PDB code entered; keeping " << kPlaceholderCode;
    return kPlaceholderCode;
  }
  return code;
}

bool FileHandle::searchExperimentDetails(pdb::LineSource& lines, std::string& leftover) {
  std::string line;
  // The flags are tested before a line is fetched. The other way round, a line would be taken from
  // the source and dropped once both values are known.
  while ((typeMissing || temperatureMissing) && lines.next(line)) {
    if (!isExperimentBlockLine(line)) {
      leftover = std::move(line);
      return true;
    }
    readExperimentLine(line);
  }
  return false;
}

void FileHandle::readExperimentLine(const std::string& line) {
  // 27 columns hold exactly "REMARK 200  EXPERIMENT TYPE" (10 + 2 + 15), so text further right,
  // such as the value, cannot match a key.
  const std::string key = pdb::trimmed(pdb::columns(line, 1, 27));
  if (contains(key, "REMARK 200  EXPERIMENT TYPE") || contains(key, "REMARK 210  EXPERIMENT TYPE")) {
    elasticNetwork->savePdBHeaderLine(line);
    const std::string value = valueAfterColon(line);
    // A type that is neither of the two leaves typeMissing set: the search goes on through the
    // block, and reportDefaults falls back to X-ray if nothing better turns up.
    if (contains(value, "NMR")) {
      console::line() << "Found NMR Experiment data...";
      elasticNetwork->set_NMR_Exp(true);
      typeMissing = false;
    } else if (contains(value, "X-RAY DIFFRACTION")) {
      console::line() << "Found X-RAY DIFFRACTION Experiment data...";
      elasticNetwork->set_NMR_Exp(false);
      typeMissing = false;
    }
  } else if (contains(key, "REMARK 200  TEMPERATURE") || contains(key, "REMARK 210  TEMPERATURE")) {
    elasticNetwork->savePdBHeaderLine(line);
    const std::string value = valueAfterColon(line);
    double kelvin = 0.0;
    // NULL counts as an answer: 300 K is set here and the flag is cleared below, so reportDefaults
    // does not show its message.
    if (contains(value, "NULL")) {
      console::line() << "NULL temp Field setting Tx to 300";
      elasticNetwork->set_X_RAY_Temperature(300.0f);
    } else if (pdb::readNumber(value, kelvin)) {
      elasticNetwork->set_X_RAY_Temperature(static_cast<float>(kelvin));
    } else {
      console::line() << "bad cast error in temperature derivation";
    }
    temperatureMissing = false;
  }
}

void FileHandle::readRecordLine(const std::string& line, int lineNumber, bool store) {
  const std::string record = pdb::trimmed(pdb::columns(line, 1, 6));
  if (record == "MODEL") {
    // The first MODEL record makes the count 1 and is read; the second makes it 2, and records are
    // skipped until ENDMDL. Records outside any model are read as usual.
    inLaterModel = ++modelCount > 1;
  } else if (record == "ENDMDL") {
    inLaterModel = false;
  } else if (inLaterModel) {
    // Superposed models would make one network of overlapping copies.
  } else if (contains(record, "ATOM") || contains(record, "HETATM")) {
    readAtomLine(line, lineNumber, store);
  } else if (contains(record, "TER") && record != "MASTER") {
    readTerLine(line, record, store);
  }
}

// A record is parsed, then checked as an alternate, and only then stored, so that skipped records
// enter neither storedLines nor the network's stored lines.
void FileHandle::readAtomLine(const std::string& line, int lineNumber, bool store) {
  pdb::AtomLineProblem problem;
  const std::optional<pdb::AtomRecord> record = pdb::readAtomRecord(line, problem);
  if (!record) {
    console::line(console::Warning) << "Skipping line " << lineNumber << ": " << describe(problem);
    return;
  }
  // Each alternate C-alpha would become a node of its own, and identical
  // alternates would make zero-length springs.
  if (alternateLocations.isRepeat(line)) {
    ++alternateLocationsSkipped;
    return;
  }
  if (store) {
    ++storedLines;
    elasticNetwork->addLineInfo(line);
  }
  // The first line is stored before it is read as a record.
  addAtom(*record, line, store ? static_cast<int>(elasticNetwork->pdbLines.size()) - 1 : 0);
}

// Closes the current chain by opening the next one, which stays empty if no node follows. The ID
// listed is that of the last atom added, so it depends on addAtom having set currentChainID.
void FileHandle::readTerLine(const std::string& line, const std::string& record, bool store) {
  console::line() << "chain termination" << record;
  if (store) {
    ++storedLines;
    elasticNetwork->addLineInfo(line);
  }
  appendUnique(chainIDList, currentChainID);
  chainList.emplace_back();
  ++currentChain;
}

// Adds one atom outside a file load. There is no check for alternate locations, and the stored
// line -1 says that the record has no line in the network's list.
bool FileHandle::add_ATOM_Information(const std::string& line, bool process) {
  if (!process) return false;
  pdb::AtomLineProblem problem;
  const std::optional<pdb::AtomRecord> record = pdb::readAtomRecord(line, problem);
  if (!record) return false;
  addAtom(*record, line, -1);
  return true;
}

void FileHandle::add_HETATOM_Information(const std::string& /*line*/, bool /*process*/) {}

// Adds one entry to each of atomPositions, atomRadii and atomList, so the same index means the
// same atom in all three. An early return between these additions would break that.
void FileHandle::addAtom(const pdb::AtomRecord& record, const std::string& line, int storedLine) {
  atomPositions.push_back(record.position);
  // Set before the node code below, since the backbone and addNode take the chain from this member
  // and not from the record.
  currentChainID = record.chainID;
  if (record.elementFromName) console::line() << record.element;
  if (record.element == "H") hydrogensPresent = true;
  const Vector3d colour = colourOf(dataTables->colourTable(), record.element);
  const float radius = radiusOf(dataTables->radiusTable(), record.element);
  atomRadii.push_back(radius);

  if (record.isCAlpha) {
    cAlphaLines.push_back(line);
    backbone.addCoord(record.position, currentChainID);
    addNode(record, false, storedLine);
  }
  // Phosphorus atoms become network nodes but do not join the backbone, which holds C-alpha
  // positions only.
  if (record.isPhosphorus) {
    console::line() << "detected DNA/RNA";
    appendUnique(chainIDList, currentChainID);
    addNode(record, true, storedLine);
  }
  if (record.misalignedNodeName) ++misalignedNodeNames;

  // amountOfAtoms is passed before it is incremented, so the atom gets the number of atoms read
  // before it, starting at 0.
  Atom* atom = new Atom(record.position, colour, record.info, radius, amountOfAtoms, masses,
                        record.element, record.resSeq, record.resName, currentChainID);
  atom->init();
  atom->water = record.water;
  atomList.push_back(atom);
  ++amountOfAtoms;
}

void FileHandle::addNode(const pdb::AtomRecord& record, bool nucleicAcid, int storedLine) {
  double bFactor = 0.0;
  // An unreadable B factor does not cost the node: it is kept with 0, so the network has no gap
  // there.
  if (!pdb::readNumber(record.bFactorText, bFactor)) {
    console::line() << "bad cast error in B Factor derivation";
    bFactor = 0.0;
  }
  // Both lists hold distinct values, not one entry per node: residue 10 in chains A and B appears
  // once.
  appendUnique(residueNameList, record.resName);
  appendUnique(residueNumberList, record.resSeq);

  XRKBackboneData node;
  node.position = record.position;
  node.chainID = currentChainID;
  node.resSeq = record.resSeq;
  node.resName = record.resName;
  node.bFactor = bFactor;
  node.nucleicAcid = nucleicAcid;
  node.storedLine = storedLine;
  // Only TER records separate chains here. A change of chain ID alone keeps adding to the current
  // chain, and the node carries its own ID.
  if (currentChain < 0) {
    console::line() << (nucleicAcid ? "added first DNA Chain" : "Added first protein chain");
    chainList.push_back({node});
    ++currentChain;
  } else {
    chainList[currentChain].push_back(node);
  }

  // Both lists grow by one per node in the same order; the second holds the coordinates rounded to
  // float.
  coordDataList.push_back(CoordData{record.x, record.y, record.z, {}});
  pureCoordList.emplace_back(static_cast<float>(record.x), static_cast<float>(record.y),
                             static_cast<float>(record.z));
}

// Atoms, backbone and network are shifted by the same centre, so they stay aligned; leaving one
// out would displace it against the others.
void FileHandle::handOverStructure(Vector3d centre) {
  for (Atom* atom : atomList) atom->subtractVectorFromLocalPosition(centre);
  // Comes before the chain list is handed over, so the network already has an experiment type and
  // a temperature set when the nodes arrive.
  reportDefaults();
  console::line() << "doing calculations in the XRK class";
  backbone.subtractVectorFromLocalPosition(centre);
  backbone.calcDistances();
  console::line() << "Inserting ChainList";
  elasticNetwork->recieveChainList(chainList);
  // The nodes were handed over in file coordinates, so the shift has to follow recieveChainList.
  elasticNetwork->subtractVectorFromLocalPosition(centre);
  // These are still the coordinates as read from the file, because the shift above does not touch
  // this list.
  elasticNetwork->insertPureCoordList(pureCoordList);
  // The number of stored lines, not of atoms: a HEADER, 100 atoms and one TER give 102.
  elasticNetwork->setTotalAmountOfAtoms(storedLines);
  setupGrid();
}

void FileHandle::reportDefaults() {
  if (typeMissing) {
    ui::showMessage(
        "Experiment type unable to be determined from PDB File. Defaulting to X-RAY DIFFRACTION "
        "Experiment data...",
        kPdbFileError);
    elasticNetwork->set_NMR_Exp(false);
  }
  if (temperatureMissing) {
    ui::showMessage(
        "Experiment temperature unable to be determined from PDB File. Defaulting temperature "
        "to 300K...",
        kPdbFileError);
    elasticNetwork->set_X_RAY_Temperature(300.0f);
  }
}

void FileHandle::reportNoNetworkNode() const {
  // The analysis would otherwise stop later on its three-node rule without
  // saying why.
  const std::string text =
      "No C-alpha or phosphorus atom was found in the PDB file, so no elastic network can be built from it.";
  console::line(console::Warning) << text;
  ui::showMessage(text, kPdbFileError);
}

void FileHandle::printSummary() const {
  console::line() << "Total Amount of atoms: " << amountOfAtoms << "Arraysize: "
                  << atomList.size();
}

// The plain mean of the atom positions, without masses. It is not the middle of the box: x values
// 0, 4 and 5 give 3, not 2.5. With no atoms the early return avoids a division by zero.
Vector3d FileHandle::getMidPoint() {
  console::line() << "LINE MAX: " << amountOfAtoms;
  if (amountOfAtoms == 0) return Vector3d();
  Vector3d sum;
  for (const Atom* atom : atomList) sum = sum + atom->localPosition;
  return sum / static_cast<float>(amountOfAtoms);
}

namespace {

// Per axis, the extreme of position -/+ radius over the atoms, pushed out by
// 0.1 more.
template <typename Better>
Vector3d corner(const std::vector<Atom*>& atoms, int count, double sign, Better better) {
  // Without atoms both corners are the origin, with no margin added.
  if (count <= 0 || atoms.empty()) return Vector3d();
  float extreme[3] = {};
  for (int i = 0; i < count && i < static_cast<int>(atoms.size()); ++i) {
    const Atom& atom = *atoms[i];
    for (unsigned axis = 0; axis < 3; ++axis) {
      // The sign moves the value to the atom's outer side. For an atom at x = 2 with radius 1.5,
      // the minimum uses 0.5 and ends at 0.4; the maximum uses 3.5 and ends at 3.6.
      const float value =
          static_cast<float>(atom.localPosition[axis] + sign * static_cast<double>(atom.radius));
      // The first atom always sets the value. Compared with the initial zeros, atoms lying wholly
      // between 5 and 9 would get a minimum of 0.
      if (i == 0 || better(value, extreme[axis])) extreme[axis] = value;
    }
  }
  auto pushOut = [sign](float v) { return static_cast<float>(v + sign * 0.1); };
  return Vector3d(pushOut(extreme[0]), pushOut(extreme[1]), pushOut(extreme[2]));
}

}  // namespace

Vector3d FileHandle::findMinCoord() const {
  return corner(atomList, amountOfAtoms, -1.0, [](float a, float b) { return a < b; });
}

Vector3d FileHandle::findMaxCoord() const {
  return corner(atomList, amountOfAtoms, 1.0, [](float a, float b) { return a > b; });
}

void FileHandle::setupGrid() {
  // Both corners only read the atoms, so they are found side by side; the
  // caller asks for them again when it needs them.
  [[maybe_unused]] Vector3d maxCorner;
  [[maybe_unused]] Vector3d minCorner;
#pragma omp parallel sections num_threads(parallel::threadsFor(2 * static_cast<std::size_t>(std::max(amountOfAtoms, 0)), parallel::kStreamingPerThread, 2))
  {
#pragma omp section
    // Each section writes a variable of its own, so the two need no lock.
    maxCorner = findMaxCoord();
#pragma omp section
    minCorner = findMinCoord();
  }
}

// The vector is a copy, but its pointers lead to the same atoms, so a change made through them
// shows here too.
std::vector<Atom*> FileHandle::getAtomList() const { return atomList; }

// handOverStructure does not pass these lists on, so this has to be called after the file has been
// read, when they are complete.
void FileHandle::enterResDataToXRK() {
  elasticNetwork->insertChainIDs(chainIDList);
  elasticNetwork->insertResidueList(residueNameList);
  elasticNetwork->insertseqNumList(residueNumberList);
}
