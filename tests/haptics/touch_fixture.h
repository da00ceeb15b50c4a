#pragma once
// The Falcon on the simulated device, stepped tick by tick, over the six-node
// touch model (touch_model.h), with the probe's state open to the tests. The
// molecule matrix stays the identity unless a test moves it, so world and
// molecule space agree; tool positions are given in them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gl_context.h"
#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "platform/hdal/simulated_device.h"
#include "touch_model.h"

namespace touchtest {

inline constexpr int kPullButton = 4;    // raw bits
inline constexpr int kRotateButton = 1;

class TouchNovint : public NovintHaptics {
 public:
  explicit TouchNovint(std::vector<Atom*>& atomList)
      : NovintHaptics(atomList, 640.0f, 480.0f, nullptr, nullptr, nullptr, nullptr) {}

  using NovintHaptics::box;
  using NovintHaptics::cameraZoom;
  using NovintHaptics::contactState;
  using NovintHaptics::currentAtom;
  using NovintHaptics::deviceForce;
  using NovintHaptics::firstEntry;
  using NovintHaptics::fullBox;
  using NovintHaptics::hapticsLastRot;
  using NovintHaptics::hapticsThisRot;
  using NovintHaptics::moleculeMatrix;
  using NovintHaptics::posWorld;
  using NovintHaptics::proxy;
  using NovintHaptics::pulling;
  using NovintHaptics::releaseForce;
  using NovintHaptics::releasing;
  using NovintHaptics::screenPos;
  using NovintHaptics::selectionStack;
  using NovintHaptics::targetTranslation;
  using NovintHaptics::toolInContact;
  using NovintHaptics::translation;
  using NovintHaptics::updateMolecule;
  using NovintHaptics::waitRelease;
  using NovintHaptics::wallFlags;
  using NovintHaptics::wsGrowing;
};

class TouchTest : public testgl::GLContextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The device maps its box onto the application box at 1000 units a metre
  // with its centre at (0, 0, 15).
  static void toolAt(double x, double y, double z);
  static void press(int rawButtons);
  // Servo ticks, each followed by one pass of the simulation thread unless
  // told otherwise.
  void tick(int n = 1, bool simulate = true);
  // Force sent to the device on the last tick.
  static Vector3d sentForce();

  // Touches node 2 from above: one tick outside, one strictly inside.
  void touchNode2();
  // Pulls the touched node with the tool at height z above its anchor, then
  // lets go of the button (hold), presses and lets go once more (end of the
  // hold) and takes the tool out of the node; on the last tick the contact
  // ends.
  void pullAndLeave(double z, int pullTicks = 5);

  Atom& node(int i) { return *model->nodes[i]; }

  std::unique_ptr<ElasticNetworkModel> model;
  std::vector<Atom*> noAtoms;
  std::unique_ptr<TouchNovint> device;
};

}  // namespace touchtest
