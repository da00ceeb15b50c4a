// The haptic scheduler and the simulation thread.
#include <memory>

#include "haptics/haptics.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/simulation_thread.h"
#include "platform/console/console.h"
#include "surface/flood_fill_thread.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

void COpenGL::startSchedular() {
  if (deviceInUse()) haptics->startSched();
  // Releases the simulation thread and turns the frame from the idle screen
  // to the network.
  my_XRK_Model->simulationEnabled = true;
}

void COpenGL::stopSchedular() {
  if (deviceInUse()) haptics->stopSched();
}

void COpenGL::fireSimulationThread() {
  runningXRK = true;
  if (handleToSimThread == nullptr) handleToSimThread = std::make_unique<SimulationThread>();
  handleToSimThread->start();
}

void COpenGL::stopThreads() {
  runningXRK = false;
  if (deviceInUse()) haptics->stopSched();
}

void COpenGL::terminateSimThread() {
  runningXRK = false;
  // Asked to stop and waited for: a thread killed halfway through a step
  // would leave the simulation lock held and the displacements half written.
  if (handleToSimThread != nullptr) handleToSimThread->stop();
  console::line() << "Sim thread terminated. Exit code: " << 0;
}

void COpenGL::fireFloodFillThread() {
  stillActive = true;
  if (handleToFFThread == nullptr) handleToFFThread = std::make_unique<FloodFillThread>();
  handleToFFThread->start(nullptr);
  needsToFire = false;
}

}  // namespace OpenGLForm
