/*
 * Detaches the thread's GLX context through its own display, if one is current.
 */
#include "no_current_context.h"

#include <GL/glx.h>

namespace viewtest {

void releaseCurrentContext() {
  if (Display* display = glXGetCurrentDisplay()) glXMakeCurrent(display, None, nullptr);
}

}  // namespace viewtest
