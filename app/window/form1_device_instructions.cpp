// The load box's instructions: those of the device in use, or, where the
// mouse drives the device, how the mouse pulls.
#include "app/window/form1.h"
#include "view/opengl_form.h"

namespace QZR {

void Form1::showDeviceInstructions() {
  if (OpenGL->pointerDriven())
    loadCorvane.showMouseInstructions();
  else
    loadCorvane.changeLabel(isOmni);
}

}  // namespace QZR
