#pragma once
// Reads one PDB file at fixed columns into one Atom per ATOM/HETATM record,
// the elastic network nodes (C-alpha atoms of amino acids, phosphorus atoms
// of nucleotides) per chain, the C-alpha trace, and a new
// ElasticNetworkModel filled with the file's lines, ID code, experiment and
// nodes. The caller takes the atoms and the model; they outlive the reader,
// which never releases them.
//
// Only the first model of a multi-model file and the first alternate
// location of an atom are read. Lines too short for their columns or with
// coordinates that are not numbers or too large for the columns are skipped
// with a console line. Atoms without a network node among them are told to
// the user.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/vector3d.h"
#include "molecule/atom.h"
#include "molecule/backbone.h"
#include "molecule/data_tables.h"
#include "molecule/mass.h"
#include "molecule/network_node_rule.h"
#include "molecule/pdb_atom_record.h"
#include "network/model/elastic_network_model.h"
#include "network/model/xrk_backbone_data.h"

namespace pdb {
class LineSource;
}
struct VersionOneSessionFile;

class FileHandle {
 public:
  // One node's coordinates in ångström as written in the file.
  struct CoordData {
    double x = 0, y = 0, z = 0;
    std::vector<int> neighbours;
  };

  // Makes the element tables and the empty model. No GL: the caller builds
  // the trace's and the model's display lists (Backbone::init,
  // ElasticNetworkModel::init) after the load, with its context current.
  FileHandle();
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Reads the whole file. True when at least one atom was read; false when
  // the file cannot be opened or holds no readable ATOM/HETATM record, and
  // then the model has received no structure.
  bool openFile(const std::string& path);
  bool processFile(const std::string& path);
  // Reads one ATOM/HETATM line into an atom (and a node when it is one);
  // false, with nothing added, when the line cannot be read.
  bool add_ATOM_Information(const std::string& line, bool process);
  void add_HETATOM_Information(const std::string& line, bool process);

  // Mean position of the atoms; (0, 0, 0) when there are none.
  Vector3d getMidPoint();
  // Corners of the box round the atoms' spheres, 0.1 beyond them; (0, 0, 0)
  // when there are no atoms.
  Vector3d findMinCoord() const;
  Vector3d findMaxCoord() const;
  void setupGrid();

  std::vector<Atom*> getAtomList() const;
  int getAmountOfAtoms() const { return amountOfAtoms; }
  ElasticNetworkModel* getElasticNetwork() const { return elasticNetwork; }
  // Hands the chain identifiers, residue names and residue numbers to the model.
  void enterResDataToXRK();

  const Backbone& getBackbone() const { return backbone; }
  Backbone& getBackbone() { return backbone; }
  bool hasHydrogens() const { return hydrogensPresent; }

  // Older operations no command uses.
  // The number of atoms read.
  int getMaxLines() const;
  // The legacy Hessian path, in this order; each refuses (false) fewer than
  // three nodes. calculateEigen zeroes the forces itself.
  bool buildConnectivityMatrix();
  bool constructHessianMatrix();
  bool calculateEigen();
  void zeroForces();
  // What the legacy path made, in the layouts of the fields below.
  const std::vector<double>& getHessian1D() const { return hessian1D; }
  const std::vector<double>& getEigenvalues() const { return eigenvalues; }
  const std::vector<double>& getModeMatrix() const { return modeMatrix; }
  const std::vector<double>& getModeMatrixT() const { return modeMatrixT; }
  const std::vector<double>& getInverseEigenvalues() const { return inverseEigenvalues; }
  // Writes hessianMatrixFILEOPENCLASS.txt in the working folder.
  bool printHessianMatrix() const;
  void write_C_alphaFile();
  // Reads a version-1 session file. A file of another version, or one that
  // is short or damaged, is refused with a message box and nothing of it is
  // taken: no atom, model entry or out-argument is changed.
  bool de_serialize(const std::string& path, bool& flag1, bool& flag2, bool& flag3, float* block16a,
                    float* block9a, float* block9b, float* block16b, float* block3, int& value, int* block40);
  std::vector<std::string> splitString(const std::string& line) const;
  // One single-character range per blank of line: (position, position + 1).
  std::vector<std::pair<std::size_t, std::size_t>> splitVector(const std::string& line) const;
  void tokenizeString(const std::string& line) const;
  void testPrintTokenizedLines() const;

 private:
  // The file's name (without its folder and extension) is offered as the
  // code when the first line gives none.
  void readHeaderLine(const std::string& line, const std::string& fileName);
  std::string askForPdbCode(const std::string& offered) const;
  // Reads the lines after a REMARK 200/210 EXPERIMENTAL DETAILS line while the
  // experiment type or temperature is missing. Returns true with the line in
  // leftover when a line outside the block ended the search.
  bool searchExperimentDetails(pdb::LineSource& lines, std::string& leftover);
  void readExperimentLine(const std::string& line);
  // One line of the record section; stored lines go to the model.
  void readRecordLine(const std::string& line, int lineNumber, bool store);
  void readAtomLine(const std::string& line, int lineNumber, bool store);
  void readTerLine(const std::string& line, const std::string& record, bool store);
  // storedLine: the model's pdbLines entry of the line, -1 for none.
  void addAtom(const pdb::AtomRecord& record, const std::string& line, int storedLine);
  void addNode(const pdb::AtomRecord& record, bool nucleicAcid, int storedLine);
  void handOverStructure(Vector3d centre);
  void reportDefaults();
  // Told when atoms were read but none of them is a network node.
  void reportNoNetworkNode() const;
  void printSummary() const;
  void takeSessionFile(VersionOneSessionFile& file);

  std::vector<Vector3d> atomPositions;
  std::vector<float> atomRadii;
  std::vector<std::string> chainIDList;
  std::vector<std::string> residueNameList;
  std::vector<std::string> residueNumberList;
  std::vector<Atom*> atomList;
  std::int64_t frequency = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
  std::unique_ptr<DataTables> dataTables;
  std::vector<CoordData> coordDataList;
  std::vector<std::string> cAlphaLines;
  std::vector<Vector3d> pureCoordList;
  int amountOfAtoms = 0;
  std::vector<Mass*> masses;
  Backbone backbone;
  ElasticNetworkModel* elasticNetwork = nullptr;
  int currentChain = -1;
  bool hydrogensPresent = false;
  std::string currentChainID;
  std::vector<std::vector<XRKBackboneData>> chainList;

  // Reading state of one file.
  int storedLines = 0;  // lines handed to the model's addLineInfo
  bool typeMissing = true;
  bool temperatureMissing = true;
  int modelCount = 0;
  bool inLaterModel = false;
  int alternateLocationsSkipped = 0;
  int misalignedNodeNames = 0;
  AlternateLocations alternateLocations;

  // legacy Hessian path (N = amountOfCAlphaAtoms)
  int amountOfCAlphaAtoms = 0;
  std::vector<double> hessian2D;  // 3N x 3N, row-major
  std::vector<double> hessian1D;  // 1-based (3N + 1)^2, the eigen solver's layout
  int hessian1DSize = 0;
  std::vector<double> eigenvalues;  // [3N + 1], 1-based
  std::vector<double> modeMatrix;   // 3N x (3N - 6)
  std::vector<double> modeMatrixT;  // (3N - 6) x 3N
  std::vector<double> inverseEigenvalues;  // [3N - 6]
  std::vector<double> coordinateForces[2];  // [3N] each
  std::vector<double> modeForces[2];        // [3N - 6] each
  double springConstant = 0.0;
  int springCount = 0;
  std::vector<std::string> tokenizedLines;
};
