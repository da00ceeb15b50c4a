#pragma once
// The model's moves of a node's push state. The servo thread moves a node
// from idle to new contact and from pushing to released while the simulation
// and UI threads move it on; every move here is a compare-and-exchange, so a
// move another thread has just made is never overwritten. The callers hold
// forceMutex where a move goes with a change of the node's force fields.
#include "molecule/atom.h"

namespace network {

// Released -> idle, keeping the live force the node was last pushed with.
inline bool keepReleasedForce(Atom& atom, const double force[3]) {
  int released = SimStateReleased;
  if (!atom.simulationState.compare_exchange_strong(released, SimStateIdle)) return false;
  atom.setOldKcalForce(force[0], force[1], force[2]);
  return true;
}

// Idle or pushing -> `to`; any other state stays for the step to see.
inline bool fromIdleOrPushing(Atom& atom, int to) {
  int state = atom.simulationState.load();
  while (state == SimStateIdle || state == SimStatePushing)
    if (atom.simulationState.compare_exchange_weak(state, to)) return true;
  return false;
}

// Idle or pushing -> pushing, so the next step applies the live force again.
// A new contact or a release stays for the step to see.
inline bool claimForReapply(Atom* atom) { return atom != nullptr && fromIdleOrPushing(*atom, SimStatePushing); }

// Pushing or idle -> released: the next step applies the live force once
// more and keeps it. Ends a release ramp, whose last ramp step would
// otherwise stay in the displacement after the zero force went in.
inline bool reapplyAndKeep(Atom& atom) { return fromIdleOrPushing(atom, SimStateReleased); }

// Any state -> idle, for a push no live force stands behind any more: its
// node keeps the force it kept before.
inline void abandonPush(Atom& atom) {
  int state = atom.simulationState.load();
  while (state != SimStateIdle && !atom.simulationState.compare_exchange_weak(state, SimStateIdle)) {
  }
}

}  // namespace network
