#pragma once
// The elastic network of the loaded molecule: nodes, springs, Hessian, normal
// modes, calibration, response matrix and the current deformation. The view,
// the haptics and the readers read and write many of these fields directly.
//
// The model owns its arrays (null or empty until made); a 1-based array
// leaves its entry 0 unused. N = amountOfAtoms, 3N = threeN, 3N-6 = modeCount,
// M = totalMaxModes.
#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "glyphs/force_arrow_state.h"
#include "math/array_2d.h"
#include "math/symmetric_eigen.h"
#include "math/vector3d.h"
#include "network/model/load_result.h"
#include "network/model/xrk_backbone_data.h"
#include "network/model/xrk_backbone_rendering_model.h"
#include "network/simulation/position_handover.h"
#include "network/simulation/simulation_lock.h"
#include "platform/system/thread_safety.h"

class Atom;
class AtomLinkedList;
struct AppliedForceRecord;
struct GLUquadric;
namespace ui {
class Progress;
}
namespace network {
struct StoredStructure;
}

class ElasticNetworkModel {
 public:
  // identity and drawing resources
  std::string pdbName;  // base name of the .hdv/.ppy pair
  std::shared_ptr<GLUquadric> cylinderQuadric;  // deleter from the render code
  unsigned int cylinderDisplayList = 0;  // radius 2, length 1 along +z

  // structure
  std::vector<XRKBackboneData> backboneList;  // all nodes, centred
  std::vector<XRKBackboneRenderingModel> nodeRenderModels;  // [N]
  std::vector<std::vector<XRKBackboneRenderingModel>> chainRenderModels;  // one per non-empty chain
  std::vector<int> chainLengths;
  std::vector<std::vector<XRKBackboneData>> chainList;  // per chain, uncentred

  // processed data files
  std::ifstream hdvStream;
  std::string eigenDataFileName;
  bool readingStandardData = false;

  float rc = 11.0f;  // angstrom, as the .hdv stores it
  int amountOfAtoms = 0;
  std::atomic<bool> simulationEnabled{false};
  bool eigenCalculated = false;
  int currentChain = 0;
  Vector3d midPoint;
  std::string currentChainID;
  double modelViewMatrix[16] = {};
  std::atomic<float> currentZoom{1.0f};  // set by the UI and servo threads

  // mode-set handshake and mode selection
  std::atomic<bool> changingSimMode{false};
  std::atomic<bool> simStepRunning{false};
  // The handshake as one lock; the two flags above say who holds it. The
  // selection below and the nodes' stateArray change under forceMutex.
  SimulationLock simulationLock{changingSimMode, simStepRunning};
  int modeArray[20] = {};
  int amountSelected = -1;
  int modeSelectState = 0;

  Vector3d nearestNodeEye;
  int totalAmountOfAtoms = 0;  // lines in pdbLines
  float nearestNodeDistance = 0.0f;
  Vector3d lightPosition;
  int maxModesByRam = 0;
  int loadResult = 0;  // a LoadResult
  bool ppMatrixAvailable = false;

  // distinct chain identifiers, residue names and residue numbers
  std::vector<std::string> chainIDs;
  std::vector<std::string> residueList;
  std::vector<std::string> seqNumList;

  bool standardData = false;  // the modes come from ElNemo files
  int totalMaxModes = 0;
  bool sessionNodesMade = false;
  std::atomic<bool> listNeedsUpdate{false};
  bool nmrExperiment = false;
  std::string ppMatrixFileName;
  // 3 x index of the node under the live force; -1 none
  int forceCoordIndex GUARDED_BY(forceMutex) = 0;
  // node released before a step took its contact
  int releaseAwaitingStep GUARDED_BY(forceMutex) = -1;
  Vector3d drawColour;
  double kcalPerNewton = 0.0;

  // imported ElNemo modes
  std::vector<int> elNemoModes;
  std::vector<std::unique_ptr<Vector3d[]>> elNemoVectors;  // [N] each

  std::atomic<bool> setupDone{false};

  // PDB lines kept for the data files and the export
  std::vector<std::string> pdbLines;
  std::vector<std::string> headerLines;
  void* labelHandle = nullptr;  // not owned
  bool forcesShown = true;

  // nodes: node i has index i; the atoms buildLightAtomList made are owned
  // by madeNodes, the legacy session reader's stay the reader's
  std::vector<Atom*> nodes;  // [N]
  // Guards the live force (forceCoordIndex, scaledForce), contactList, the
  // mode selection, and the nodes' selected, hapticForce, savedForce,
  // appliedForce, oldKcalForce, forceRenderMode and stateArray. Held only for
  // a few copies.
  mutable Mutex forceMutex;
  std::vector<Atom*> contactList GUARDED_BY(forceMutex);
  // The deformed positions as the simulation last published them: read
  // without waiting by the servo and the frame.
  PositionHandover deformedPositions;  // [N]
  // Guards the nodes' deformedPosition and camZoom, copies of the handover
  // for code that reads them from the node; the simulation refreshes them a
  // few nodes per hold.
  mutable Mutex positionsMutex;
  std::vector<Vector3d> pureCoordList;  // angstrom, uncentred
  std::atomic<bool> allModes{true};
  int threeN = 0;
  int modeCount = 0;

  // modes and Hessian
  std::unique_ptr<double[]> modeVectors;       // [M x 3N], mode k in row k
  std::unique_ptr<double[]> modeCoefficients;  // [M]
  Owned2DArray<double> hessian;        // [3N][3N]: row pointers over one block
  std::unique_ptr<double[]> hessianCopy;       // 1-based, stride 3N+1
  int hessianCopySize = 0;
  std::unique_ptr<double[]> eigenvectorMatrix;       // [3N x (3N-6)]
  std::unique_ptr<double[]> transposedEigenvectors;  // [(3N-6) x 3N]

  // forces and displacements (kcal/mol/A, angstrom)
  std::unique_ptr<double[]> scaledForce GUARDED_BY(forceMutex);  // [3], the live force
  std::unique_ptr<double[]> forceDisplacement;  // [3N]
  std::unique_ptr<double[]> displacement;       // [3N]
  std::unique_ptr<double[]> baseDisplacement;   // [3N]

  // calibration and response
  std::unique_ptr<double[]> inverseEigenvalues;  // [3N-6]
  std::unique_ptr<double[]> scaledEigenvalues;   // [3N-6]
  std::unique_ptr<double[]> modeCompliance;      // [3N-6]
  std::unique_ptr<double[]> responseMatrix;      // [3N x 3N]
  double eightPiSquared = 0.0;
  float temperature = 300.0f;  // kelvin
  double hapticScale = 0.0;
  std::unique_ptr<int[]> modeIndices;  // [3N-6]
  std::unique_ptr<double[]> eigenvalues;  // [3N+1], 1-based, ascending
  double springConstant = 0.0;
  int springCount = 0;
  // Near-zero modes beyond the six rigid-body ones (parts not held by
  // springs); they get no compliance.
  int extraZeroModes = 0;
  std::atomic<bool> networkLoaded{false};

  // accessor grid and node bounds
  float gridCellCount[3] = {};
  float gridLayerSize = 0.0f;
  float gridInverseCellSize[3] = {};
  float gridMin[3] = {};
  float gridMax[3] = {};
  Vector3d maxCorner;
  Vector3d minCorner;
  bool fullSpheres = true;
  AtomLinkedList** gridCells = nullptr;
  int gridCellTotal = 0;
  // After calcMinMax: the grid over the node bounds, with cell edges of
  // three node radii. Nodes reaching outside it are left out with a line.
  void constructOCTREE();
  void setUpAccessor();
  bool isPrimitiveIntersectingOctreeCell(float* a, float* b, int n);
  void releaseAccessorGrid();

  // construction
  ElasticNetworkModel();
  explicit ElasticNetworkModel(std::string pdbCode);
  ElasticNetworkModel(const ElasticNetworkModel&) = delete;
  ElasticNetworkModel& operator=(const ElasticNetworkModel&) = delete;
  ~ElasticNetworkModel();
  // Needs a current GL context.
  void init();

  // intake from the PDB reader
  void addLineInfo(std::string line);
  void savePdBHeaderLine(std::string line);
  void enterPDBName(std::string code);
  void set_NMR_Exp(bool isNmr);
  void set_X_RAY_Temperature(float kelvin);
  // Appends to backboneList, which it does not clear.
  void recieveChainList(std::vector<std::vector<XRKBackboneData>> chains);
  void subtractVectorFromLocalPosition(Vector3d centre);
  void insertPureCoordList(std::vector<Vector3d> coordinates);
  void setTotalAmountOfAtoms(int lines);
  void insertChainIDs(std::vector<std::string> ids);
  void insertResidueList(std::vector<std::string> names);
  void insertseqNumList(std::vector<std::string> numbers);
  void setPPMatrix(bool available);

  // node set-up and bounds
  void calcDistances();
  // False, with N left 0, for fewer than three nodes.
  bool generateRenderingBB();
  void buildLightAtomList();
  void calcMinMax();
  Vector3d findMinCoord() const;
  Vector3d findMaxCoord() const;
  Vector3d getMidPoint() const;
  // The legacy session reader's nodes; they stay the reader's atoms.
  bool setupAtomArrays(int n);
  bool addAtomToOriginalList(Atom* atom, int i);

  // accessors
  Atom* getAtom(int i) const;  // null outside 0..N-1
  bool isInit() const;
  void setInit();
  bool setupComplete() const;
  bool isSetup() const;
  int getAmountOfAtoms() const;
  int get3N() const;  // 3N-6, not 3N
  int getTotalMaxModes() const;
  double getS() const;
  int getLoadResult() const;
  int getSimulationMode() const;
  void setRc(float r);
  float getRc() const;  // angstrom
  void setReadingStandardData(bool reading);
  void useAllModes(bool all);
  int getModeSelectState() const;
  int getAmountSelected() const;
  int* getModeArray();
  void setMyCurrentZoom(float zoom);
  void setNeedsListUpdate(bool needed);
  bool needsListUpdate() const;
  std::vector<Atom*> getContactList() const;
  void setLabelPointer(void* label);
  // Refused (false) while a simulation step runs.
  bool setChangingSimMode(bool changing);
  // Clears the live force and the displacements; kept forces stay.
  void zeroForces();
  void zeroF();

  // response of one force (kcal/mol/A) on one node, into out[0 .. 3N),
  // cleared first; the simulation step and the mode budget's timing use these
  // same kernels. modalResponse sums over the first n modes (modes null) or
  // the n listed ones, keeping the coefficients in modeCoefficients; counts
  // beyond M and indices outside 0 .. M-1 are left out.
  void modalResponse(const double G[3], int node, int n, const int* modes, double* out);
  void responseMatrixResponse(const double G[3], int node, double* out);

  // live force (newtons) and the simulation step
  void applyForce(Vector3d force, int node);
  void addForceVector(Vector3d force);
  // Does nothing while a change holds the simulation lock.
  // True when the step had a push to work on, false when it had nothing to do.
  bool simulate();
  void updateDeformables();
  // Undo of the node's kept force; waits for a running step to end.
  void applyZeroForce(int node);

  // contact list and probe hit test
  void addAtomToList(Atom* atom);
  bool removeAtomFromList(int index);
  void deselectAll();
  bool checkAdded(const Atom& atom) const;
  Atom* collisionCheck(Vector3d point, bool& hit);
  // Consistent copies of the deformed positions, for the other threads.
  Vector3d getDeformedPosition(int node) const EXCLUDES(positionsMutex);
  void copyDeformedPositions(std::vector<Vector3d>& out) const EXCLUDES(positionsMutex);
  // A node's deformed sphere as the servo meets it, read in one hold of
  // positionsMutex: its centre; p pushed out onto it; and p pushed out onto
  // it with the node's pull anchored at its centre.
  Vector3d deformedPositionOf(const Atom& node) const EXCLUDES(positionsMutex);
  Vector3d constrainToDeformedSphere(const Atom& node, Vector3d p) const EXCLUDES(positionsMutex);
  Vector3d anchorOnDeformedSphere(Atom& node, Vector3d p) EXCLUDES(positionsMutex);
  // For code that writes the node force fields from its own thread.
  std::unique_lock<Mutex> lockForces() const;
  void reserveContactList() EXCLUDES(forceMutex);
  // What the node's force arrow is drawn from, read under the locks that
  // guard it, for the frame.
  ForceArrowState copyForceArrow(const Atom& node) const EXCLUDES(forceMutex, positionsMutex);

  // mode set: counts beyond the modes kept are clamped, indices outside them
  // dropped, unknown selection kinds ignored
  void selectModeState(int state);
  void selectAmountOfModes(int n);
  void receiveNewModes(const int* modes, int n);
  // The servo's release of a node: the mode hand-over, then the released
  // state for the next step, unless the node cannot keep a live force.
  void releasePush(Atom& node);

  // processed network data: the .hdv (stored lines, calibration, modes) and
  // the .ppy (response matrix), named after the PDB ID code
  std::string pdbFileName;  // the PDB file read; names the pair when the code cannot
  void setPdbFileName(std::string path);
  void setFileNames(std::string folder);
  // Writes both files under temporary names and renames them into place;
  // false, with the user told, when either fails (the arrays stay in memory).
  bool writeEigenDataToNewFile();
  bool writeEigenDataToStream(std::ostream& hdv, std::ostream& ppy) const;
  bool writeXRKDataToStream(std::ostream& hdv, std::ostream& ppy) const { return writeEigenDataToStream(hdv, ppy); }
  // First reading phase: the stored lines become chains, lists and centre.
  // False, with the user told and the model unchanged, for a file that
  // cannot be read or does not hold what its sizes promise.
  bool inputMainFile(const std::string& fileName);
  void inputYFile(const std::string& fileName);
  // Fields 1 to 3 of the .hdv open in `in`, which is left after them.
  bool processAtoms(std::ifstream& in, const std::string& fileName);
  // One stored ATOM/HETATM line: its position joins the centre sum and a
  // node line adds a node record; storedLine is its index among the lines.
  static void processLine(std::string line, network::StoredStructure& structure, int storedLine);
  // Second phase, once the budget knows how many modes to keep: calibration,
  // compliances, the first `modes` mode rows and the response matrix. False,
  // with the user told and the model unchanged, when the data cannot be read.
  bool readEigenDataFromOldFile(ui::Progress& bar, int modes);
  std::string getPDB_Code() const;
  // The network set-up after the first reading phase or the PDB reader:
  // distances, rendering records, node atoms, springs and bounds. False when
  // the structure has fewer than three nodes.
  bool setRenderingDataUp();

  // mode budget: response matrix or modal responses, and how many modes one
  // modal step can sum within the time limit
  static constexpr int kProcessBits = static_cast<int>(sizeof(void*) * 8);
  int findMaxPossibleModesOnMemory(int processBits = kProcessBits);
  int findMaxPossibleModes_RAM_VS_TIME(ui::Progress& bar);
  int findMaxPossibleModes_RAM_VS_TIME_StandardFile(ui::Progress& bar);
  int calcModesAllowed(int lo, int hi, ui::Progress& bar, bool readFile);
  // The two budgets above, returning the modes kept (M).
  int getMaxPossibleModes(ui::Progress& bar);
  int getMaxPossibleModesStandardFile(ui::Progress& bar);

  // springs, Hessian and normal modes; each refuses (false) a network of
  // fewer than three nodes. buildConnectedList adds the springs to the nodes'
  // lists, so it runs once per model. The Hessian and the solve set and step
  // the bar the caller hands over.
  bool buildConnectedList();
  bool constructHessianMatrix(ui::Progress& bar);
  // False, after telling the user, when the eigen solve fails. The Hessian
  // and its 1-based copy are released once the modes are in V: nothing reads
  // them afterwards, and three n x n arrays (V, its transpose, Y) are then
  // the most an own analysis holds at once. The solver is the run's choice
  // (symmetric_eigen::chosen) unless one is named.
  bool calculateEigen(ui::Progress& bar, symmetric_eigen::Solver solver = symmetric_eigen::chosen());
  bool setupBlankArrays();

  // modes from outside: ElNemo mode files (one mode each), entered
  // eigenvalues and the vectors of the sorted eigen text file. Values that do
  // not fit the network are left out with a console line.
  void calculateEigenFromElnemo(std::string path);
  // False, with the array unchanged, for a zero vector.
  bool normaliseEigenVectors(Vector3d* vectors) const;  // [N]
  std::vector<int> getElNemoModes() const;
  // False, after telling the user, when no file gave a mode.
  bool setupSelectedELNemoModes();
  void insertEigenValue(double value, int mode);
  void insertThreeN(int n);
  void insertEigenVector(int row, int component, double value);
  void insertEigenVectors(std::vector<std::vector<double>> rows);

  // C-alpha export, the applied-force block of the session file and the
  // diagnostic files
  // Written under a temporary name and renamed into place; false, with the
  // user told, when it could not be written.
  bool write_C_alphaFile(std::string path);
  bool serialize(std::ostream& out) const;
  void applyNonScaleForce(Vector3d force, int node);
  // One kept force of a session put back on its node, which is left as a
  // live push and release under the record's selection leave it; false for a
  // record that does not fit the network.
  bool restoreAppliedForce(const AppliedForceRecord& record);
  // The node keeps the force (kcal/mol/A) with the given selection: the
  // node's earlier kept force comes out of the displacement and this one's
  // response goes in. Takes the simulation lock.
  void keepForceOnNode(int node, Vector3d force, const int* stateArray);
  bool writeStandardTemplate() const;
  bool printHessianMatrix() const;
  bool createSpreadSheetDiagnostics();

  // calibration, response matrix and fluctuation shares
  void calculateForceScaler(float averageForce, bool readingStandard);
  void calculateY();
  bool checkAvailableMemForY() const;
  void finalize_inv_HDK(int n);
  double getRMSingle(int k) const;
  double getRTotal() const;
  double getRMForTest(int n) const;

  // drawing (UI thread, GL context current except where noted): each frame
  // first takes one copy of the deformed positions (updateBackboneAngles,
  // no GL) and the renderers draw from it, so a frame never mixes two steps
  void updateBackboneAngles();
  void renderBackbone(Vector3d eye);
  void renderBackboneDeformable(Vector3d eye);
  // The force arrows of renderBackboneDeformable, for a frame that draws
  // the spheres and tubes another way.
  void renderForceArrows();
  void renderSprings();
  // From a copy of the contact list taken under its lock.
  void renderSelectedAtoms();
  void setRenderingSpheres(bool full);
  void setForceRender(bool shown);
  std::vector<Vector3d> framePositions;  // [N] the frame's copy; UI thread

  // residue colouring (no GL)
  static void HSVtoRGB(int& r, int& g, int& b, int h, int s, int v);
  void generateColourList();
  void generateColourListOverSeq();
  void addChainID(std::string chain, Vector3d colour);
  void addResidue(std::string name, Vector3d colour);
  void addSeqNum(std::string number, Vector3d colour);
  void addResidueChain(std::string name, std::string chain, Vector3d colour);
  void addSeqChain(std::string number, std::string chain, Vector3d colour);
  bool searchChainID(std::string chain) const;
  bool searchResidue(std::string name) const;
  bool searchseqNumList(std::string number) const;
  void clearAllResCols();
  void setBBColour(Vector3d colour);

 private:
  int runModeBudget(ui::Progress& bar, bool readFile);
  void releaseRenderingRecords();
  void releaseNodes();

  std::vector<std::unique_ptr<Atom>> madeNodes;
  // The refresh of the nodes' own copies by updateDeformables (under the
  // simulation lock): passes since the set last moved (0 also when the set
  // or a node was replaced), and the zoom last copied into the nodes.
  int passesSinceMotion = 0;
  float copiedZoom = 0.0f;
  // The live force is about to move to another node.
  void leaveTouchedNode() REQUIRES(forceMutex);
};

// The model the simulation thread works on (set by the view).
extern std::atomic<ElasticNetworkModel*> globalPointerForXRKAccessedBySimThread;
// The simulation thread may start.
extern std::atomic<bool> runningXRK;
// Performance-counter frequency of the network timings.
extern std::int64_t XRKticksPerSecond;
