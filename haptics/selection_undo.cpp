#include "haptics/haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

bool Haptics::popLastSelectionFromStack() {
  int index = 0;
  if (!selectionStack.pop(index)) return false;
  console::line() << "removing: " << index;

  // Only the UI thread sets the model, so it is read here without the lock.
  Atom* node = enm != nullptr ? enm->getAtom(index) : nullptr;
  if (node == nullptr) return true;
  // The kept force waits for a simulation step to finish, not for a servo
  // tick; the tick must not stall behind it, so it runs outside tickMutex.
  enm->applyZeroForce(node->index);
  std::lock_guard<std::mutex> lock(tickMutex);
  enm->removeAtomFromList(node->index);
  return true;
}
