/*
 * Pushes one node, runs a single simulation step and returns the first three values of
 * scaledForce, copied while forceMutex is held.
 */
#include "tests/support/live_pull.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "molecule/atom.h"

namespace testpull {

std::array<double, 3> pullOnce(ElasticNetworkModel& model, int node, Vector3d newtons) {
  model.applyForce(newtons, node);
  model.nodes[static_cast<std::size_t>(node)]->simulationState = SimStateNewContact;
  // A false return fails the test, but the copy below still runs.
  EXPECT_TRUE(model.simulate()) << "the step had no push to answer";
  std::array<double, 3> G{};
  MutexLock hold(model.forceMutex);
  std::copy(model.scaledForce.get(), model.scaledForce.get() + 3, G.begin());
  return G;
}

}  // namespace testpull
