#include "network/model/elastic_network_model.h"

#include <algorithm>
#include <utility>

#include "math/array_2d.h"
#include "molecule/atom.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"

std::atomic<ElasticNetworkModel*> globalPointerForXRKAccessedBySimThread{nullptr};
std::atomic<bool> runningXRK{false};
std::int64_t XRKticksPerSecond = 0;
std::int64_t XRKstartTime = 0;
std::int64_t XRKnow = 0;

ElasticNetworkModel::ElasticNetworkModel() : scaledForce(new double[3]()) {
  XRKticksPerSecond = sys::performanceFrequency();
}

ElasticNetworkModel::ElasticNetworkModel(std::string pdbCode) : ElasticNetworkModel() {
  pdbName = std::move(pdbCode);
  nearestNodeDistance = 100000.0f;
}

ElasticNetworkModel::~ElasticNetworkModel() {
  console::line() << "deleting elastic network object";
  Free2DArray(hessian);
  for (double* array : {scaledForce, inverseEigenvalues, hessianCopy, eigenvectorMatrix, transposedEigenvectors,
                        scaledEigenvalues, modeCompliance, responseMatrix, modeVectors, modeCoefficients,
                        eigenvalues})
    delete[] array;
  delete[] modeIndices;
  for (Vector3d* vectors : elNemoVectors) delete[] vectors;
  releaseRenderingRecords();
  releaseNodes();
  releaseAccessorGrid();
}

void ElasticNetworkModel::releaseRenderingRecords() {
  delete[] nodeRenderModels;
  nodeRenderModels = nullptr;
  for (XRKBackboneRenderingModel* chain : chainRenderModels) delete[] chain;
  chainRenderModels.clear();
  chainLengths.clear();
  auto release = [](double*& array) {
    delete[] array;
    array = nullptr;
  };
  release(displacement);
  release(baseDisplacement);
  release(forceDisplacement);
}

void ElasticNetworkModel::releaseNodes() {
  if (nodes != nullptr && !sessionNodesMade)
    for (int i = 0; i < amountOfAtoms; ++i) delete nodes[i];
  delete[] nodes;
  nodes = nullptr;
  delete[] deformedPositions;
  deformedPositions = nullptr;
}

Atom* ElasticNetworkModel::getAtom(int i) const {
  if (nodes == nullptr || i < 0 || i >= amountOfAtoms) return nullptr;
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
float ElasticNetworkModel::getRc() const { return static_cast<float>(rc / 10.0); }
void ElasticNetworkModel::setReadingStandardData(bool reading) { readingStandardData = reading; }
void ElasticNetworkModel::useAllModes(bool all) { allModes = all; }
int ElasticNetworkModel::getModeSelectState() const { return modeSelectState; }
int ElasticNetworkModel::getAmountSelected() const { return amountSelected; }
int* ElasticNetworkModel::getModeArray() { return modeArray; }
void ElasticNetworkModel::setMyCurrentZoom(float zoom) { currentZoom = zoom; }
void ElasticNetworkModel::setNeedsListUpdate(bool needed) { listNeedsUpdate = needed; }
bool ElasticNetworkModel::needsListUpdate() const { return listNeedsUpdate; }
void ElasticNetworkModel::setLabelPointer(void* label) { labelHandle = label; }

void ElasticNetworkModel::zeroForces() {
  SimulationLock::Change change(simulationLock);
  {
    std::lock_guard<std::mutex> hold(forceMutex);
    std::fill(scaledForce, scaledForce + 3, 0.0);
  }
  if (displacement != nullptr) std::fill(displacement, displacement + threeN, 0.0);
  if (forceDisplacement != nullptr) std::fill(forceDisplacement, forceDisplacement + threeN, 0.0);
}

void ElasticNetworkModel::zeroF() {
  std::fill(scaledForce, scaledForce + 3, 0.0);
  forceCoordIndex = -1;
}
