// Letting go of a mouse pull: the contact ends as the Falcon's does when the
// stylus leaves the node with no button held, whether or not a servo tick
// saw the button go up first (which puts the node on hold).
#include <string>

#include "touch_fixture.h"

namespace touchtest {
namespace {

struct ReleaseCase {
  bool saveForces;
  bool tickSawTheButtonFirst;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << (c.saveForces ? "kept" : "not kept") << (c.tickSawTheButtonFirst ? ", after a tick" : "");
}

class PointerReleaseTest : public TouchTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(PointerReleaseTest, TheNodeKeepsItsForceOnlyWithSaveForces) {
  const ReleaseCase& c = GetParam();
  device->setSaveForces(c.saveForces);
  touchNode2();
  press(kPullButton);
  toolAt(0, 0, 12);
  tick(3);
  ASSERT_TRUE(device->pulling);
  press(0);
  if (c.tickSawTheButtonFirst) {
    tick();
    ASSERT_TRUE(device->waitRelease);
  }
  device->endPointerPull();
  EXPECT_FALSE(device->waitRelease);
  EXPECT_FALSE(device->pulling);
  EXPECT_FALSE(device->toolInContact);
  toolAt(0, 0, 85);
  tick(200);
  if (c.saveForces) {
    EXPECT_EQ(node(2).savedForce, Vector3d(0, 0, -1));
    EXPECT_EQ(model->getContactList().size(), 1u);
  } else {
    EXPECT_TRUE(model->getContactList().empty());
    for (double d : displacementOf(*model)) EXPECT_EQ(d, 0.0);
  }
  EXPECT_EQ(device->currentAtom, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Releases, PointerReleaseTest,
                         testing::Values(ReleaseCase{true, false}, ReleaseCase{true, true}, ReleaseCase{false, false},
                                         ReleaseCase{false, true}));

TEST_F(TouchTest, LettingGoWithoutAPullChangesNothing) {
  device->endPointerPull();
  EXPECT_FALSE(device->toolInContact);
  EXPECT_EQ(device->currentAtom, nullptr);
}

TEST_F(TouchTest, ApplicationSpaceMapsBackToTheDevicesMetres) {
  struct Case {
    Vector3d app;
    double device[3];
  };
  for (const Case& c : {Case{{0, 0, 15}, {0, 0, 0}}, Case{{60, -30, 75}, {0.06, -0.03, 0.06}},
                        Case{{0, 0, -250}, {0, 0, -0.265}}}) {
    double device[3];
    this->device->appToDevice(c.app, device);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(device[a], c.device[a], 1e-9) << a;
  }
}

}  // namespace
}  // namespace touchtest
