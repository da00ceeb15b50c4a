#pragma once
// The window the view draws into and its GL context, as the view's GL code
// sees them: no Qt type shows here, so the GL files never meet Qt's GL
// headers. The Qt window behind it is view/view_window.h.
#include <functional>
#include <string>

class QWidget;

namespace OpenGLForm {

// What the pixel-format request came to; each failure has its message box.
enum class PixelFormatResult { Set, ChooseFailed, SetFailed, ContextFailed, MakeCurrentFailed };

// What one try at a format came to, and what it was granted.
struct FormatTry {
  PixelFormatResult result = PixelFormatResult::ChooseFailed;
  bool stereo = false;
  int depthBits = 0;
};

// The view's format choice over tries of the window system: stereo first
// when asked, and mono after any stereo failure, whether the window system
// refused stereo outright or granted it without stereo or without depth
// (asking for stereo where there is none can cost the depth buffer). A
// format without depth counts as refused.
PixelFormatResult chooseViewFormat(bool stereo, const std::function<FormatTry(bool stereo)>& tryFormat);

class ViewSurface {
 public:
  virtual ~ViewSurface() = default;
  // Double-buffered RGBA with depth and stencil, with quad-buffer stereo
  // when asked and granted (chooseViewFormat). Makes the context current.
  virtual PixelFormatResult setPixelFormat(bool stereo) = 0;
  // The context current on the calling thread; false without one.
  virtual bool makeCurrent() = 0;
  // Presents the back buffer; nothing while the window is not on screen.
  virtual void swapBuffers() = 0;
  virtual bool isExposed() const = 0;
  // Device pixels per window unit: viewports are in device pixels.
  virtual double devicePixelRatio() const = 0;
  // What the granted format has, for the console.
  virtual std::string grantedFormat() const = 0;
};

}  // namespace OpenGLForm
