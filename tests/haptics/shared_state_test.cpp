/*
 * Checks state that the servo tick and the UI thread share: the button code, the molecule
 * translation and the stored transforms. The device is stepped by hand where a tick matters, and
 * the middle test runs that step on its own thread so that a UI write can collide with it.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "device_fixture.h"

namespace haptictest {
namespace {

TEST_F(DeviceTest, ButtonsAreReadAsOneValue) {
  startSteppedDevice();
  struct Case {
    int raw;
    int code;
  };
  // 1 is the rotate button, 4 the pull button; both at once count as none.
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{4, 1}, Case{5, 0}}) {
    // Raw 5 is 1 and 4 together and gives code 0, the same as no button, rather than a mix of
    // codes 2 and 1.
    hdal::sim::setButtons(c.raw);
    ASSERT_TRUE(hdal::sim::step());
    EXPECT_EQ(device->getButtons(), c.code) << "raw " << c.raw;
  }
}

// A UI write of the molecule transform lands between ticks, never inside one.
TEST_F(DeviceTest, AUiWriteWaitsForTheTickUnderWay) {
  startSteppedDevice();
  std::atomic<bool> inTick{false};
  Vector3d before, after;
  // The hook reads the translation, signals, sleeps for 30 ms and reads it again. A write that did
  // not wait for the tick would land during the sleep and make the two values differ.
  device->onTick = [&](ProbedNovint& d) {
    before = d.translation;
    inTick = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    after = d.translation;
  };
  std::thread servo([] { hdal::sim::step(); });
  while (!inTick) std::this_thread::yield();
  // Called only once inTick is set, so the tick has already taken its first reading and is still
  // under way.
  device->reset(Vector3d(1, 2, 3));
  // After the join the servo thread no longer touches before and after, so they can be read
  // without a lock.
  servo.join();

  EXPECT_EQ(before, after);
  const float* t = device->getTVEC();
  EXPECT_EQ(Vector3d(t[0], t[1], t[2]), Vector3d(1, 2, 3));
}

TEST_F(DeviceTest, ResetBringsBackIdentityRotationsAfterASessionRestore) {
  // None of the three matrices is an identity, so the checks after the reset cannot pass on values
  // left unchanged. The matrix carries 5, 6, 7 while the translation vector gets 4, 5, 6, which
  // shows that the two are stored separately.
  const float transform[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  const float lastRot[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
  const float thisRot[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  device->setHapticsTransform(transform);
  device->setHapticsLastRot(lastRot);
  device->setHapticsThisRot(thisRot);
  device->setTranslationVector(4, 5, 6);
  EXPECT_TRUE(std::equal(transform, transform + 16, device->getHapticsTransform()));
  EXPECT_TRUE(std::equal(lastRot, lastRot + 9, device->getHapticsLastRot()));
  EXPECT_TRUE(std::equal(thisRot, thisRot + 9, device->getHapticsThisRot()));
  const float* t = device->getTVEC();
  EXPECT_EQ(Vector3d(t[0], t[1], t[2]), Vector3d(4, 5, 6));

  // The rotations go back to identity, but the translation takes the argument given here, not
  // zero.
  device->reset(Vector3d(0, 0, -90));
  const Matrix4f_t identity4 = Matrix4f_t::identity();
  const Matrix3f_t identity3 = Matrix3f_t::identity();
  EXPECT_TRUE(std::equal(identity4.M, identity4.M + 16, device->getHapticsTransform()));
  EXPECT_TRUE(std::equal(identity3.M, identity3.M + 9, device->getHapticsLastRot()));
  EXPECT_TRUE(std::equal(identity3.M, identity3.M + 9, device->getHapticsThisRot()));
  t = device->getTVEC();
  EXPECT_EQ(Vector3d(t[0], t[1], t[2]), Vector3d(0, 0, -90));
}

}  // namespace
}  // namespace haptictest
