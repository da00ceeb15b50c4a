// Mouse buttons, moves and the wheel over the window and its view, and
// resizes: each turned into a call on the view. Where the device in use is
// fed from the mouse, the left button on a node pulls it, Shift with the
// wheel moves the held stylus in depth, and the pointer over the view
// moves the stylus (see haptics/pointer_stylus.h).
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <initializer_list>

#include "app/window/form1.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

// The frame and the room for the docked bars that a resize leaves out of
// the view.
constexpr int kViewWidthMargin = 20;
constexpr int kViewHeightMargin = 220;

QPoint at(const QMouseEvent& event) { return event.position().toPoint(); }

}  // namespace

// The view's window is made transparent for input, so that the platform
// hands its mouse events to the main window. Where a platform delivers them
// to the view's window all the same, they are passed on from there, at the
// same place in the main window. The view's window, made just before, is
// the program's only GL window.
void Form1::connectViewWindowInput() {
  // The stylus follows the pointer over the view with no button held too.
  setMouseTracking(true);
  if (centralWidget() != nullptr) centralWidget()->setMouseTracking(true);
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->surfaceType() == QSurface::OpenGLSurface)
      new EventHook(
          window,
          [this](QObject*, QEvent* event) {
            forwardViewWindowInput(event);
            return false;
          },
          window);
}

void Form1::forwardViewWindowInput(QEvent* event) {
  const auto here = [&](const QPointF& global) { return mapFromGlobal(global.toPoint()); };
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      Form1_MouseDown(mouse.button(), here(mouse.globalPosition()));
      break;
    }
    case QEvent::MouseMove:
      Form1_MouseMove(here(static_cast<const QMouseEvent&>(*event).globalPosition()));
      break;
    case QEvent::MouseButtonRelease: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      Form1_MouseUp(mouse.button(), here(mouse.globalPosition()));
      break;
    }
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(*event);
      Form1_MouseWheel(wheel.angleDelta().y(), wheel.modifiers());
      break;
    }
    default:
      break;
  }
}

// The tab pages, the docked bars and the welcome panel pass on the clicks
// they do not use to the window, but those are theirs, not the window's.
bool Form1::isViewArea(QPoint point) const {
  const QWidget* under = childAt(point);
  for (const QWidget* control :
       std::initializer_list<const QWidget*>{tabControl1, XRKcalcProgBar, scaleProgressBar, tutorialWindow, menuBar()})
    if (under == control || control->isAncestorOf(under)) return false;
  return true;
}

void Form1::mousePressEvent(QMouseEvent* event) {
  if (isViewArea(at(*event))) Form1_MouseDown(event->button(), at(*event));
}

void Form1::mouseMoveEvent(QMouseEvent* event) { Form1_MouseMove(at(*event)); }

void Form1::mouseReleaseEvent(QMouseEvent* event) { Form1_MouseUp(event->button(), at(*event)); }

void Form1::wheelEvent(QWheelEvent* event) {
  if (isViewArea(event->position().toPoint())) Form1_MouseWheel(event->angleDelta().y(), event->modifiers());
}

QPoint Form1::inView(QPoint point) const { return point - QPoint(OpenGL->cp.x, OpenGL->cp.y); }

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form1_SizeChanged();
}

// While a button is held the device does not touch atoms, unless the left
// button went down on a node for the mouse to pull it.
void Form1::Form1_MouseDown(Qt::MouseButton button, QPoint point) {
  // A pull holds the mouse until it is let go.
  if (OpenGL->pointerHeld()) return;
  if (button == Qt::LeftButton && !rightMouse && OpenGL->pointerPress(inView(point).x(), inView(point).y())) {
    setCursor(Qt::ClosedHandCursor);
  } else if (button == Qt::LeftButton) {
    OpenGL->mouseDownTranslate(point.x(), point.y());
    setCursor(Qt::SizeAllCursor);
    leftMouse = true;
    OpenGL->setReconfigureMolecule(0);
  } else if (button == Qt::RightButton) {
    OpenGL->mouseDownRotate(point.x(), point.y());
    setCursor(Qt::PointingHandCursor);
    rightMouse = true;
    OpenGL->setReconfigureMolecule(0);
  }
}

void Form1::Form1_MouseMove(QPoint point) {
  const QPoint view = inView(point);
  if (OpenGL->pointerHeld())
    OpenGL->pointerDrag(view.x(), view.y());
  else if (leftMouse)
    OpenGL->shiftCam(point.x(), point.y());
  else if (rightMouse)
    OpenGL->updateMoleculePosition(point.x(), point.y());
  else if (isViewArea(point))
    OpenGL->pointerHover(view.x(), view.y());
}

// Releasing either button gives contact back, whatever "Force Feedback,
// CTRL" says. A release that ends a click the window did not take (one on a
// tab page) is not the window's either.
void Form1::Form1_MouseUp(Qt::MouseButton button, QPoint point) {
  if (button == Qt::LeftButton && OpenGL->pointerHeld()) {
    OpenGL->pointerRelease(inView(point).x(), inView(point).y());
    unsetCursor();
  } else if (button == Qt::LeftButton && leftMouse) {
    OpenGL->setReconfigureMolecule(1);
    leftMouse = false;
  } else if (button == Qt::RightButton && rightMouse) {
    OpenGL->setReconfigureMolecule(1);
    rightMouse = false;
  }
}

// One step per wheel event, whatever its size; with Shift, where the mouse
// drives the device, a step of the stylus in depth instead of a zoom.
void Form1::Form1_MouseWheel(int delta, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & Qt::ShiftModifier) && OpenGL->pointerDriven())
    OpenGL->pointerDepth(delta > 0 ? 1 : delta < 0 ? -1 : 0);
  else if (delta > 0)
    OpenGL->scrollUpView();
  else if (delta < 0)
    OpenGL->scrollDownView();
}

// From the window's outer size. A window squeezed to the room of its bars or
// less still leaves the view one pixel each way.
void Form1::Form1_SizeChanged() {
  if (!OpenGLLoad) return;
  const QSize outer = frameGeometry().size();
  OpenGL->ReSizeGLScene(std::max(1, outer.width() - kViewWidthMargin),
                        std::max(1, outer.height() - kViewHeightMargin));
}

}  // namespace QZR
