#include "haptics/haptics.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

void COpenGL::stopSchedular() {
  if (deviceInUse()) haptics->stopSched();
}

void COpenGL::fireSimulationThread() {
  runningXRK = true;
  simulationThread_.start();
}

// A standard thread still running when the process ends aborts it: the
// thread is stopped and joined, never left behind.
void COpenGL::terminateSimThread() {
  runningXRK = false;
  simulationThread_.stop();
  console::line() << "Sim thread terminated. Exit code: " << 0;
}

}  // namespace OpenGLForm
