// The mouse's device: the window hands pointer positions and the pull button
// to the servo thread through the layer's slot and lets go of pulls, while
// the servo ticks at 1 kHz and the simulation steps. Run under
// ThreadSanitizer by the test script.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/hdal/pointer_device.h"
#include "touch_fixture.h"

namespace touchtest {
namespace {

TEST_F(TouchTest, PointerHandOverAndReleasesWhileTheServoAndSimulationRunAreSafe) {
  device.reset();
  hdal::sim::reset();
  hdal::sim::useBackend(hdal::sim::Backend::Pointer);
  device = std::make_unique<TouchNovint>(noAtoms);
  ASSERT_TRUE(device->initHD());
  device->addElasticNetworkInfo(model.get());
  device->setCameraZoom(266.0f);
  device->setReconfiguringMolecule(1);
  device->setSaveForces(true);

  std::atomic<bool> stop{false};
  std::thread simulation([&] {
    while (!stop) simulationPass(*model);
  });
  for (int i = 0; i < 200; ++i) {
    // Onto node 2, pulled up by a few units, let go, away.
    const bool pulling = i % 10 < 7;
    const double at[3] = {0.0, 0.0, ((pulling ? 11.0 + i % 5 : 60.0) - 15.0) / 1000.0};
    hdal::pointer::setStylus(at, pulling && i % 10 > 0 ? kPullButton : 0);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (i % 10 == 7) device->endPointerPull();
    double box[6], metres[3];
    device->workspaceBox(box);
    device->appToDevice(Vector3d(1, 2, 3), metres);
    device->getTransform();
    device->getCurrentAtom();
  }
  stop = true;
  simulation.join();
  device->disableDevice();
  SUCCEED();
}

}  // namespace
}  // namespace touchtest
