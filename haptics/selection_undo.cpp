#include "haptics/haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

bool Haptics::popLastSelectionFromStack() {
  int index = 0;
  if (!selectionStack.pop(index)) return false;
  console::line() << "removing: " << index;

  ElasticNetworkModel* model = modelForUi();
  Atom* node = model != nullptr ? model->getAtom(index) : nullptr;
  if (node == nullptr) return true;
  // The kept force waits for a simulation step to finish, not for a servo
  // tick; the tick must not stall behind it, so it runs outside tickMutex.
  model->applyZeroForce(node->index);
  MutexLock lock(tickMutex);
  model->removeAtomFromList(node->index);
  return true;
}

void Haptics::keepRestoredSelection(int index) { selectionStack.push(index); }
