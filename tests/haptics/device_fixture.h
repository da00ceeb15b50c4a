#pragma once
// A NovintHaptics over the simulated Falcon, with its protected state open to
// the tests and a hook that runs inside each servo tick in place of the
// interaction logic. Every test starts and ends with a closed device layer.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "gl_context.h"
#include "haptics/novint_haptics.h"
#include "platform/hdal/simulated_device.h"

namespace haptictest {

class ProbedNovint : public NovintHaptics {
 public:
  explicit ProbedNovint(std::vector<Atom*>& atomList)
      : NovintHaptics(atomList, 640.0f, 480.0f, nullptr, nullptr, nullptr, nullptr) {}

  // Runs on the servo thread, inside the tick.
  std::function<void(ProbedNovint&)> onTick;
  std::atomic<int> ticks{0};

  void renderElasticNetwork() override {
    ++ticks;
    if (onTick) onTick(*this);
  }

  using NovintHaptics::appPos;
  using NovintHaptics::box;
  using NovintHaptics::cameraZoom;
  using NovintHaptics::cursorWorld;
  using NovintHaptics::deviceForce;
  using NovintHaptics::firstEntry;
  using NovintHaptics::screenPos;
  using NovintHaptics::wallFlags;
  using NovintHaptics::cornerList;
  using NovintHaptics::edgeList;
  using NovintHaptics::fullBox;
  using NovintHaptics::selectionStack;
  using NovintHaptics::tickMutex;
  using NovintHaptics::translation;
};

class DeviceTest : public testgl::GLContextTest {
 protected:
  void SetUp() override {
    GLContextTest::SetUp();
    if (IsSkipped()) return;
    hdal::sim::reset();
    device = std::make_unique<ProbedNovint>(noAtoms);
  }
  void TearDown() override {
    device.reset();
    hdal::sim::reset();
    hdal::sim::setManualStepping(false);
  }

  // The simulated Falcon opened by initHD, its loop stepped by hand.
  void startSteppedDevice() {
    hdal::sim::useBackend(hdal::sim::Backend::Simulated);
    hdal::sim::setManualStepping(true);
    ASSERT_TRUE(device->initHD());
  }

  std::vector<Atom*> noAtoms;
  std::unique_ptr<ProbedNovint> device;
};

}  // namespace haptictest
