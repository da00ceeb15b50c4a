#include "view/view_window.h"

#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>
#include <sstream>

#include "platform/console/console.h"

namespace OpenGLForm {
namespace {

// The view's format: double-buffered RGBA with 16 depth bits and a stencil
// bit. The colour depth is left to what the screen has: a 16-bit request
// finds no visual on a 24-bit X server.
QSurfaceFormat viewFormat(bool stereo) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setDepthBufferSize(16);
  format.setStencilBufferSize(1);
  format.setStereo(stereo);
  return format;
}

class ViewWindow final : public QWindow, public ViewSurface {
 public:
  ViewWindow(QWidget* parent, const QRect& geometry) : parent_(parent), geometry_(geometry) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFlag(Qt::WindowTransparentForInput);
    // Its final size from the start: a context first made current on the
    // window keeps the drawable size it saw then.
    resize(geometry.size());
  }

  PixelFormatResult setPixelFormat(bool stereo) override {
    const PixelFormatResult result = chooseViewFormat(stereo, [this](bool s) { return tryFormat(s); });
    if (result != PixelFormatResult::Set) return result;
    console::line() << "OpenGL format granted: " << grantedFormat();
    embed();
    return makeCurrent() ? PixelFormatResult::Set : PixelFormatResult::MakeCurrentFailed;
  }

  bool makeCurrent() override { return context_ != nullptr && context_->makeCurrent(this); }

  void swapBuffers() override {
    if (context_ != nullptr && isExposed()) context_->swapBuffers(this);
  }

  bool isExposed() const override { return QWindow::isExposed(); }
  double devicePixelRatio() const override { return QWindow::devicePixelRatio(); }

  std::string grantedFormat() const override {
    const QSurfaceFormat f = granted();
    std::ostringstream text;
    text << "colour " << f.redBufferSize() << '/' << f.greenBufferSize() << '/' << f.blueBufferSize() << '/'
         << f.alphaBufferSize() << ", depth " << f.depthBufferSize() << ", stencil " << f.stencilBufferSize()
         << (f.swapBehavior() == QSurfaceFormat::DoubleBuffer ? ", double-buffered" : ", single-buffered")
         << (f.stereo() ? ", stereo" : ", mono");
    return text.str();
  }

  QWidget* container() const { return container_.data(); }

 private:
  QSurfaceFormat granted() const { return context_ != nullptr ? context_->format() : QSurfaceFormat(); }

  // The window and a context of that format, current on it.
  FormatTry tryFormat(bool stereo) {
    PixelFormatResult result = build(viewFormat(stereo));
    if (result == PixelFormatResult::Set && !makeCurrent()) result = PixelFormatResult::MakeCurrentFailed;
    return {result, granted().stereo(), granted().depthBufferSize()};
  }

  // A window's format is fixed when it is made: each try makes it anew.
  PixelFormatResult build(const QSurfaceFormat& format) {
    context_.reset();
    if (handle() != nullptr) destroy();
    setFormat(format);
    create();
    if (handle() == nullptr) return PixelFormatResult::ChooseFailed;
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(format);
    if (!context_->create()) {
      context_.reset();
      return PixelFormatResult::ContextFailed;
    }
    return PixelFormatResult::Set;
  }

  void embed() {
    if (container_ != nullptr || parent_ == nullptr) return;
    container_ = QWidget::createWindowContainer(this, parent_);
    container_->setGeometry(geometry_);
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    container_->setFocusPolicy(Qt::NoFocus);
    container_->show();
  }

  QWidget* parent_;
  QRect geometry_;
  QPointer<QWidget> container_;  // owned by the parent, and owns this window
  std::unique_ptr<QOpenGLContext> context_;
};

// The container owns the window once it is embedded, the parent owns the
// container: the handle the view keeps forwards while they live and takes
// them down with the view.
class EmbeddedSurface final : public ViewSurface {
 public:
  explicit EmbeddedSurface(ViewWindow* window) : window_(window) {}
  ~EmbeddedSurface() override {
    if (window_.isNull()) return;
    if (QWidget* container = window_->container())
      delete container;
    else
      delete window_.data();
  }

  PixelFormatResult setPixelFormat(bool stereo) override {
    return window_ ? window_->setPixelFormat(stereo) : PixelFormatResult::ChooseFailed;
  }
  bool makeCurrent() override { return window_ && window_->makeCurrent(); }
  void swapBuffers() override {
    if (window_) window_->swapBuffers();
  }
  bool isExposed() const override { return window_ && window_->isExposed(); }
  double devicePixelRatio() const override { return window_ ? window_->devicePixelRatio() : 1.0; }
  std::string grantedFormat() const override { return window_ ? window_->grantedFormat() : std::string(); }

 private:
  QPointer<ViewWindow> window_;
};

}  // namespace

std::unique_ptr<ViewSurface> createViewWindow(QWidget* parent, int x, int y, int width, int height) {
  return std::make_unique<EmbeddedSurface>(new ViewWindow(parent, QRect(x, y, width, height)));
}

void preferGlxPlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "xcb_glx");
}

}  // namespace OpenGLForm
