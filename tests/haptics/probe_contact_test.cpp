#include <cmath>

#include "touch_fixture.h"

namespace touchtest {
namespace {

TEST_F(TouchTest, TheToolTouchesANodeOnlyStrictlyInsideItsContactSphere) {
  struct Case {
    double z;
    bool touches;
  };
  // Radius 6 plus 6 x zoom 1.0.
  for (const Case c : {Case{12.0, false}, Case{11.9, true}}) {
    SCOPED_TRACE(c.z);
    toolAt(0, 0, 30);
    tick();
    toolAt(0, 0, c.z);
    tick();
    EXPECT_EQ(device->toolInContact, c.touches);
    EXPECT_EQ(device->contactState, c.touches ? 1 : -1);
    EXPECT_EQ(device->currentAtom, c.touches ? &node(2) : nullptr);
    EXPECT_EQ(node(2).inContact, c.touches);
    // The tick that finds the contact sends no force yet.
    EXPECT_TRUE(sentForce().isZero());
  }
}

TEST_F(TouchTest, TouchingPushesTheHandOutOfTheNode) {
  touchNode2();
  EXPECT_EQ(device->proxy, Vector3d(0, 0, 12));
  tick();
  // Spring 0.9 x 1 unit of depth, low-pass filtered at 0.01 per tick.
  EXPECT_NEAR(sentForce().z, 0.009, 1e-7);
  EXPECT_EQ(sentForce().x, 0.0f);
  EXPECT_EQ(sentForce().y, 0.0f);
  // Touching moves nothing.
  for (double d : displacementOf(*model)) EXPECT_EQ(d, 0.0);
}

// Held 5.56 units deep, the spring asks 5 N; the filter climbs toward it
// and the force sent stops at sqrt(forceMax) = 3 N.
TEST_F(TouchTest, AFilteredFiveNewtonContactForceIsSentAsThree) {
  toolAt(0, 0, 30);
  tick();
  toolAt(0, 0, 12.0 - 5.0 / 0.9);
  tick();
  ASSERT_TRUE(device->toolInContact);
  tick(50);
  EXPECT_NEAR(sentForce().z, 5.0 * (1.0 - std::pow(0.99, 50)), 1e-4);
  tick(400);
  EXPECT_NEAR(sentForce().z, 3.0, 1e-6);
  EXPECT_NEAR(sentForce().size(), 3.0, 1e-6);
  for (const hdal::sim::Force& f : hdal::sim::forceLog())
    EXPECT_LE(f[0] * f[0] + f[1] * f[1] + f[2] * f[2], 9.0 + 1e-9);
}

// The proxy resists a sideways offset up to `friction` (1.0) and then
// slides, one friction behind the tool, back onto the sphere of radius 12.
TEST_F(TouchTest, TheProxySlidesOnlyBeyondTheFrictionOffset) {
  struct Case {
    float sideways;
    float proxyX;
  };
  for (const Case c : {Case{0.5f, 0.0f}, Case{1.5f, 0.5f}}) {
    SCOPED_TRACE(c.sideways);
    touchNode2();
    ASSERT_EQ(device->proxy, Vector3d(0, 0, 12));
    device->setForce(Vector3d(c.sideways, 0, 11.5f), true);
    const Vector3d expected = Vector3d::normalize(Vector3d(c.proxyX, 0, 12)) * 12.0f;
    EXPECT_NEAR(device->proxy.x, expected.x, 1e-5);
    EXPECT_NEAR(device->proxy.z, expected.z, 1e-5);
    EXPECT_NEAR(device->proxy.size(), 12.0, 1e-5);
    toolAt(0, 0, 40);
    tick();
    ASSERT_FALSE(device->toolInContact);
  }
}

TEST_F(TouchTest, LeavingThroughTheTangentPlaneEndsTheContact) {
  touchNode2();
  toolAt(0, 0, 11.5);
  tick();
  EXPECT_TRUE(device->toolInContact);
  toolAt(0, 0, 12.5);
  tick();
  EXPECT_FALSE(device->toolInContact);
  EXPECT_EQ(device->contactState, -1);
  EXPECT_FALSE(node(2).inContact);
  // Touched, never pulled: nothing to release.
  EXPECT_FALSE(device->releasing);
}

TEST_F(TouchTest, WithContactSuppressedTheToolFeelsNothing) {
  device->setReconfiguringMolecule(0);
  toolAt(0, 0, 30);
  tick();
  toolAt(0, 0, 8);
  for (int i = 0; i < 20; ++i) {
    tick();
    // Every tick drops the contact the search found on the one before.
    EXPECT_TRUE(sentForce().isZero());
  }
}

TEST_F(TouchTest, WithoutAModelOrBeforeTheSimulationStartsTheToolIsFree) {
  model->simulationEnabled = false;
  toolAt(0, 0, 8);
  tick(3, false);
  EXPECT_FALSE(device->toolInContact);
  EXPECT_TRUE(sentForce().isZero());
  EXPECT_EQ(device->posWorld, Vector3d(0, 0, 8));
}

}  // namespace
}  // namespace touchtest
