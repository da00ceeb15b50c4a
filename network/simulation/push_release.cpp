// The servo's release of a node: the model's mode selection is handed to the
// node, and the node is marked released for the next simulation step, which
// keeps the live force on it.
//
// Two releases would be lost if they were simply stored: a release of the
// node under the live force before any step has taken its new contact (the
// step would keep a force whose response it never added and drop the old
// kept force uncounted), and a release of a node the live force is not on
// (no step ever looks at it again, and the servo only pushes idle nodes).
// The first waits for the step that takes the contact; the second has
// nothing live to keep, so the node goes idle with the force it kept before.
#include <algorithm>
#include <mutex>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/model/node_access.h"
#include "network/simulation/mode_set.h"
#include "network/simulation/push_states.h"
#include "platform/console/deferred_lines.h"

namespace {

// Under forceMutex.
void handOverModeSelection(const ElasticNetworkModel& model, SuperAtom& node) {
  node.stateArray[0] = model.modeSelectState;
  if (model.modeSelectState == SimModeSelected)
    node.setArrayOfValues(model.modeArray, std::clamp(model.amountSelected, 0, network::kMaxListedModes));
  else if (model.modeSelectState == SimModeSlider || model.modeSelectState == SimModeMaximum)
    node.stateArray[1] = model.amountSelected;
}

}  // namespace

void ElasticNetworkModel::releasePush(Atom& node) {
  int kind;
  int count;
  {
    MutexLock hold(forceMutex);
    kind = modeSelectState;
    count = amountSelected;
    handOverModeSelection(*this, node);
    if (&node != network::touchedNode(*this) || forceCoordIndex < 0) {
      network::abandonPush(node);
    } else {
      int state = SimStatePushing;
      if (!node.simulationState.compare_exchange_strong(state, SimStateReleased)) {
        if (state == SimStateNewContact)
          releaseAwaitingStep = node.index;
        else if (state == SimStateIdle)
          node.simulationState.compare_exchange_strong(state, SimStateReleased);
      }
    }
  }
  // Runs in the servo tick: the line is queued, not printed.
  if (kind == SimModeSlider) console::defer("setting amount of modes in atom: %datom: %d", count, node.index);
}
