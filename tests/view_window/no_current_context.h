#pragma once
// Leaves no GL context current on this thread, as after a window of another
// kind drew. Apart from Qt: X11's macros clash with Qt's headers.
namespace viewtest {

void releaseCurrentContext();

}  // namespace viewtest
