// What the pointer-driven stylus needs of the device beyond a Falcon's
// stylus: the way back from application space into device space, the
// workspace box it rests in, and the release of a pull when the mouse
// button goes up. UI thread.
#include <algorithm>
#include <mutex>

#include "haptics/novint_haptics.h"

// deviceToApp is a scale and a translation per axis (the layer's mapping
// keeps the axes), built before the servo tick is registered: read-only.
void NovintHaptics::appToDevice(const Vector3d& app, double device[3]) const {
  const double p[3] = {app.x, app.y, app.z};
  for (int r = 0; r < 3; ++r) {
    const double scale = deviceToApp[5 * r];
    device[r] = scale == 0.0 ? 0.0 : (p[r] - deviceToApp[12 + r]) / scale;
  }
}

void NovintHaptics::workspaceBox(double out[6]) {
  MutexLock lock(tickMutex);
  std::copy_n(box, 6, out);
}

// The pull button's latch is undone first: a tick that saw the button go
// up before this call has put the node on hold, which a mouse user cannot
// end by pressing the button once more on a node that is no longer under
// the pointer.
void NovintHaptics::endPointerPull() {
  MutexLock lock(tickMutex);
  waitRelease = false;
  pulling = false;
  if (!toolInContact || currentAtom == nullptr || enm == nullptr) return;
  leaveContact(*currentAtom, 0);
}
