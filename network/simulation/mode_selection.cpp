// Changes of the mode set, made by the UI inside the handshake. The
// model-wide selection (modeSelectState, amountSelected, modeArray) and the
// nodes' stateArray are read by the servo thread at a release, so they change
// under forceMutex.
#include <algorithm>
#include <mutex>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/model/node_access.h"
#include "network/simulation/mode_set.h"
#include "network/simulation/push_states.h"
#include "platform/console/console.h"

bool ElasticNetworkModel::setChangingSimMode(bool changing) {
  if (changing) return simulationLock.tryAcquireForChange();
  // Another thread's change is not this caller's to end.
  return simulationLock.releaseChange() || (!simStepRunning && !changingSimMode);
}

void ElasticNetworkModel::receiveNewModes(const int* modes, int n) {
  console::line() << "amount in XRK: " << n;
  int kept[network::kMaxListedModes];
  const int count = modes != nullptr ? network::keepValidModeIndices(modes, n, totalMaxModes, kept) : 0;
  MutexLock hold(forceMutex);
  std::copy(kept, kept + count, modeArray);
  amountSelected = count;
  Atom* atom = network::liveForceNode(*this);
  if (!network::claimForReapply(atom)) return;
  atom->stateArray[0] = SimModeSelected;
  atom->stateArray[1] = count;
  std::copy(kept, kept + count, atom->stateArray + 2);
}

void ElasticNetworkModel::selectAmountOfModes(int n) {
  allModes = false;
  const int count = network::clampModeCount(n, totalMaxModes);
  MutexLock hold(forceMutex);
  amountSelected = count;
  Atom* atom = network::liveForceNode(*this);
  if (!network::claimForReapply(atom)) return;
  atom->stateArray[0] = SimModeSlider;
  atom->stateArray[1] = count;
}

void ElasticNetworkModel::selectModeState(int state) {
  if (state != SimModeSelected && state != SimModeSlider && state != SimModeMaximum) return;
  MutexLock hold(forceMutex);
  modeSelectState = state;
  if (state != SimModeMaximum) return;
  amountSelected = network::clampModeCount(totalMaxModes, totalMaxModes);
  if (loadResult == LoadResultResponseMatrix) allModes = true;
  Atom* atom = network::liveForceNode(*this);
  if (network::claimForReapply(atom)) atom->stateArray[0] = SimModeMaximum;
}
