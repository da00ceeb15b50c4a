// The mode-set handshake with the simulation thread and the changes of the
// mode set the main window makes inside it.
#include <algorithm>

#include "haptics/haptics.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/mode_set.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

bool COpenGL::setChangingSimMode(bool b) { return my_XRK_Model->setChangingSimMode(b); }

void COpenGL::setElasticNetworkModeState(int state) { my_XRK_Model->selectModeState(state); }

void COpenGL::useAllModes(bool b) {
  my_XRK_Model->useAllModes(b);
  if (deviceInUse()) haptics->setUsingAllModes(b);
}

void COpenGL::selectSliderAmount(int n) { my_XRK_Model->selectAmountOfModes(n); }

void COpenGL::copyModesToXRK(const int* modes, int n) {
  console::line() << "adding to XRK from pointer: " << n;
  int copied[network::kMaxListedModes] = {};
  const int count = modes != nullptr ? std::clamp(n, 0, network::kMaxListedModes) : 0;
  std::copy(modes, modes + count, copied);
  my_XRK_Model->receiveNewModes(copied, count);
}

}  // namespace OpenGLForm
