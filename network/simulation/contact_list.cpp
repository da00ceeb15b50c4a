// The nodes that carry a pushed force. The servo thread adds and removes
// them while the UI thread lists, clears and resets them; every access goes
// through forceMutex, which also covers the nodes' selected, hapticForce and
// savedForce that these operations clear.
#include <algorithm>
#include <mutex>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace {

template <typename List>
auto findIndex(List& list, int index) {
  return std::find_if(list.begin(), list.end(), [index](const Atom* atom) { return atom->index == index; });
}

}  // namespace

std::unique_lock<Mutex> ElasticNetworkModel::lockForces() const {
  return std::unique_lock<Mutex>(forceMutex);
}

// A node is listed at most once, so with room for every node the servo's
// additions never allocate.
void ElasticNetworkModel::reserveContactList() {
  MutexLock hold(forceMutex);
  contactList.reserve(static_cast<std::size_t>(amountOfAtoms));
}

bool ElasticNetworkModel::checkAdded(const Atom& atom) const {
  MutexLock hold(forceMutex);
  return findIndex(contactList, atom.index) != contactList.end();
}

void ElasticNetworkModel::addAtomToList(Atom* atom) {
  if (atom == nullptr) return;
  MutexLock hold(forceMutex);
  if (findIndex(contactList, atom->index) == contactList.end()) contactList.push_back(atom);
}

bool ElasticNetworkModel::removeAtomFromList(int index) {
  MutexLock hold(forceMutex);
  const auto found = findIndex(contactList, index);
  if (found == contactList.end()) return false;
  (*found)->setSelected(false);
  contactList.erase(found);
  return true;
}

void ElasticNetworkModel::deselectAll() {
  MutexLock hold(forceMutex);
  for (Atom* atom : contactList) atom->setSelected(false);
  contactList.clear();
}

ForceArrowState ElasticNetworkModel::copyForceArrow(const Atom& node) const {
  ForceArrowState arrow;
  {
    MutexLock hold(forceMutex);
    arrow.hapticForce = node.hapticForce;
    arrow.appliedForce = node.appliedForce;
    arrow.eqForce = node.eqForce;
    arrow.forceRenderMode = node.forceRenderMode;
  }
  MutexLock hold(positionsMutex);
  arrow.deformedPosition = node.deformedPosition;
  arrow.camZoom = node.camZoom;
  arrow.radius = node.radius;
  return arrow;
}

std::vector<Atom*> ElasticNetworkModel::getContactList() const {
  MutexLock hold(forceMutex);
  return contactList;
}
