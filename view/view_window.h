#pragma once
// The Qt window behind the view: a native child window of OpenGL surface
// type with its own context, embedded in the main window and transparent
// for input, so mouse and keys reach the main window, which forwards them.
// The view's GL code sees it only as a ViewSurface.
#include <memory>

#include "view/view_surface.h"

namespace OpenGLForm {

// The window at (x, y) in the parent's client area, width x height; it is
// made on screen by the first setPixelFormat.
std::unique_ptr<ViewSurface> createViewWindow(QWidget* parent, int x, int y, int width, int height);

// Before the application object exists: GLEW here is built for GLX, so the
// view runs on X11 with Qt's GLX integration unless the caller chose
// otherwise.
void preferGlxPlatform();

}  // namespace OpenGLForm
