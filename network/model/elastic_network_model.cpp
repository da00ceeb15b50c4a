/*
 * Holds the model's construction, release and plain accessors, and the clearing of its forces.
 * Most accessors pass a field straight through without taking a lock, while the clearing methods
 * lock because the simulation works on the same arrays. Memory is mostly held by smart pointers
 * and vectors; the accessor grid is a raw allocation that the destructor has to release.
 */
#include "network/model/elastic_network_model.h"

#include <algorithm>
#include <utility>

#include "molecule/atom.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"

std::atomic<ElasticNetworkModel*> globalPointerForXRKAccessedBySimThread{nullptr};
std::atomic<bool> runningXRK{false};
std::int64_t XRKticksPerSecond = 0;

// scaledForce exists from construction on, so zeroForces and zeroF fill it without a null test.
ElasticNetworkModel::ElasticNetworkModel() : scaledForce(std::make_unique<double[]>(3)) {
  XRKticksPerSecond = sys::performanceFrequency();
}

ElasticNetworkModel::ElasticNetworkModel(std::string pdbCode) : ElasticNetworkModel() {
  pdbName = std::move(pdbCode);
  nearestNodeDistance = 100000.0f;
}

// Defined here, where Atom is a complete type: the header only declares it, and destroying
// madeNodes needs its full definition.
ElasticNetworkModel::~ElasticNetworkModel() {
  console::line() << "deleting elastic network object";
  releaseAccessorGrid();
}

void ElasticNetworkModel::releaseRenderingRecords() {
  nodeRenderModels.clear();
  chainRenderModels.clear();
  chainLengths.clear();
  displacement.reset();
  baseDisplacement.reset();
  forceDisplacement.reset();
}

// The plain pointers in nodes go before madeNodes destroys the atoms they may point to. Atoms from
// the legacy session reader are not in madeNodes and survive this.
void ElasticNetworkModel::releaseNodes() {
  nodes.clear();
  madeNodes.clear();
  deformedPositions.clear();
}

// Both limits are tested because amountOfAtoms and the size of nodes are separate fields and need
// not agree while the network is being set up.
Atom* ElasticNetworkModel::getAtom(int i) const {
  if (i < 0 || i >= amountOfAtoms || static_cast<std::size_t>(i) >= nodes.size()) return nullptr;
  return nodes[i];
}

bool ElasticNetworkModel::isInit() const { return simulationEnabled; }
void ElasticNetworkModel::setInit() { simulationEnabled = true; }
bool ElasticNetworkModel::setupComplete() const { return setupDone; }
bool ElasticNetworkModel::isSetup() const { return networkLoaded; }
int ElasticNetworkModel::getAmountOfAtoms() const { return amountOfAtoms; }
int ElasticNetworkModel::get3N() const { return modeCount; }
int ElasticNetworkModel::getTotalMaxModes() const { return totalMaxModes; }
double ElasticNetworkModel::getS() const { return hapticScale; }
int ElasticNetworkModel::getLoadResult() const { return loadResult; }
int ElasticNetworkModel::getSimulationMode() const { return loadResult; }
void ElasticNetworkModel::setRc(float r) { rc = r; }
float ElasticNetworkModel::getRc() const { return rc; }
void ElasticNetworkModel::setReadingStandardData(bool reading) { readingStandardData = reading; }
void ElasticNetworkModel::useAllModes(bool all) { allModes = all; }
int ElasticNetworkModel::getModeSelectState() const { return modeSelectState; }
int ElasticNetworkModel::getAmountSelected() const { return amountSelected; }
int* ElasticNetworkModel::getModeArray() { return modeArray; }
void ElasticNetworkModel::setMyCurrentZoom(float zoom) { currentZoom = zoom; }
void ElasticNetworkModel::setNeedsListUpdate(bool needed) { listNeedsUpdate = needed; }
bool ElasticNetworkModel::needsListUpdate() const { return listNeedsUpdate; }
void ElasticNetworkModel::setLabelPointer(void* label) { labelHandle = label; }

// The simulation lock is held throughout, so no step works on the displacements while they are
// cleared; forceMutex is added only for the live force. The displacement arrays may not be made
// yet, hence the null tests. forceCoordIndex keeps its node, unlike in zeroF.
void ElasticNetworkModel::zeroForces() {
  SimulationLock::Change change(simulationLock);
  {
    MutexLock hold(forceMutex);
    std::fill_n(scaledForce.get(), 3, 0.0);
  }
  if (displacement != nullptr) std::fill_n(displacement.get(), threeN, 0.0);
  if (forceDisplacement != nullptr) std::fill_n(forceDisplacement.get(), threeN, 0.0);
}

// Ends the live force alone: the vector becomes zero and -1 marks that no node is under it. The
// displacements stay, and the simulation lock is not needed.
void ElasticNetworkModel::zeroF() {
  MutexLock hold(forceMutex);
  std::fill_n(scaledForce.get(), 3, 0.0);
  forceCoordIndex = -1;
}
