// Keys, mouse buttons, the wheel and resizes of the real main window with
// the simulated Falcon in use, through synthetic events delivered as the
// platform delivers them.
#include <QCheckBox>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "app/dialogs/help_class.h"
#include "app/dialogs/help_viewer.h"
#include "haptics/novint_haptics.h"
#include "platform/hdal/simulated_device.h"
#include "tests/support/console_capture.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// The Falcon as the window's calls leave it.
class ObservedFalcon final : public NovintHaptics {
 public:
  explicit ObservedFalcon(std::vector<Atom*>& atoms)
      : NovintHaptics(atoms, 640.0f, 480.0f, nullptr, nullptr, nullptr, nullptr) {}
  using Haptics::hapticState;
  using Haptics::status;
  using Haptics::stickingToSurface;
  using Haptics::transformAmount;
  using Haptics::translates;
};

// The fixture swaps a simulated Falcon into the view of a real main window. The tests send key,
// mouse, wheel and resize events to the window and then read what its handlers did to the device,
// the view and the window's own controls.
class KeysAndMouseTest : public WindowTest {
 protected:
  // The simulator's state is global, so it is reset and set to the simulated backend before the
  // window is shown. The view gets its device last, once initHD has succeeded.
  void SetUp() override {
    WindowTest::SetUp();
    hdal::sim::reset();
    // No test here steps the simulator by hand, so the device state they read comes from the
    // window's calls.
    hdal::sim::setManualStepping(true);
    hdal::sim::useBackend(hdal::sim::Backend::Simulated);
    // A fatal failure inside showWindow only leaves that helper; the wrapper ends SetUp as well,
    // before window is dereferenced.
    ASSERT_NO_FATAL_FAILURE(showWindow("0\n"));
    OpenGLForm::COpenGL& view = window->view();
    ASSERT_TRUE(view.makeContextCurrent());
    device = std::make_unique<ObservedFalcon>(atoms);
    ASSERT_TRUE(device->initHD());
    // The view gets a plain pointer while the fixture keeps the ownership, so TearDown has to
    // clear it before the device is destroyed.
    view.haptics = device.get();
    view.usingHaptics = true;
  }
  void TearDown() override {
    // The view lets go of the device before the base teardown runs, and the device is destroyed
    // after it. The window is null when SetUp failed before making it.
    if (window != nullptr) window->view().haptics = nullptr;
    WindowTest::TearDown();
    device.reset();
    hdal::sim::reset();
    hdal::sim::setManualStepping(false);
  }

  // As typed: to the window, which hands it to its focused control.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
    // The event goes to the QWindow, not to a widget, so Qt itself picks the receiving control by
    // focus. sendEvent is synchronous: the handlers have run when press returns, and the checks
    // can follow at once.
    QWindow* target = window->windowHandle();
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QGuiApplication::sendEvent(target, &event);
  }
  // With repeat set this is the release half of an auto-repeat pair, which a held key sends
  // without having been let go.
  void release(Qt::Key key, bool repeat = false) {
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), repeat);
    QGuiApplication::sendEvent(window->windowHandle(), &event);
  }
  // Finds the native OpenGL surface nested in the main window, or returns null when there is none,
  // which the caller has to check.
  QWindow* viewWindow() const {
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->surfaceType() == QSurface::OpenGLSurface && window->windowHandle()->isAncestorOf(w)) return w;
    return nullptr;
  }

  // Declared before device and so destroyed after it, because the device was constructed with a
  // reference to this vector.
  std::vector<Atom*> atoms;
  std::unique_ptr<ObservedFalcon> device;
};

TEST_F(KeysAndMouseTest, DeviceKeysActOnlyAfterTheFirstEntryAndTheReleasesAlways) {
  window->tabControl1->setFocus();
  // 0.5 is neither the fast step 0.01 nor the normal step 0.001, so a write by either half of F5
  // would show.
  device->setTransformAmount(0.5f);
  press(Qt::Key_Control);
  press(Qt::Key_F5);
  press(Qt::Key_F7);
  EXPECT_FALSE(window->hapticsOnOff->isChecked());
  EXPECT_EQ(device->transformAmount, 0.5f);
  EXPECT_FALSE(device->stickingToSurface);
  release(Qt::Key_F5);
  EXPECT_EQ(device->transformAmount, 0.001f) << "the release acts before the first entry";

  // Set by hand, so that the device keys act without any stylus movement.
  window->firstEntry = true;
  press(Qt::Key_Control);
  EXPECT_TRUE(window->hapticsOnOff->isChecked());
  EXPECT_EQ(device->status, 1);
  EXPECT_TRUE(device->hapticState);
  press(Qt::Key_Control, Qt::ControlModifier, true);  // held: the repeat flips again
  EXPECT_FALSE(window->hapticsOnOff->isChecked());
  EXPECT_EQ(device->status, 0);
  EXPECT_FALSE(device->hapticState);
  press(Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(window->hapticsOnOff->isChecked()) << "Ctrl counts with any modifiers";

  press(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_FALSE(device->translates) << "F2 only without modifiers";
  press(Qt::Key_F2);
  EXPECT_TRUE(device->translates);
  EXPECT_TRUE(window->hapticsTranslate->isChecked());
  EXPECT_TRUE(window->view().showWorkspace);
  press(Qt::Key_F2);
  EXPECT_FALSE(device->translates);
  EXPECT_FALSE(window->hapticsTranslate->isChecked());
  EXPECT_FALSE(window->view().showWorkspace);

  press(Qt::Key_F5);
  EXPECT_EQ(device->transformAmount, 0.01f);
  release(Qt::Key_F5, true);  // X11's repeat pair while F5 is held
  press(Qt::Key_F5, Qt::NoModifier, true);
  EXPECT_EQ(device->transformAmount, 0.01f) << "fast until F5 is really released";
  release(Qt::Key_F5);
  EXPECT_EQ(device->transformAmount, 0.001f);

  press(Qt::Key_F7);
  EXPECT_TRUE(device->stickingToSurface);
  // Read after the press, so that only the releases are compared: a repeat leaves the flag alone,
  // and each real release flips it.
  const bool rotate = window->view().rotateMe;
  release(Qt::Key_F7, true);
  EXPECT_EQ(window->view().rotateMe, rotate);
  release(Qt::Key_F7);
  EXPECT_NE(window->view().rotateMe, rotate);
  release(Qt::Key_F7);
  EXPECT_EQ(window->view().rotateMe, rotate) << "two releases give the cursor graphics back";
}

TEST_F(KeysAndMouseTest, F1OpensTheHelpIndexAndKeysOfAnotherWindowAreNotTheWindows) {
  window->firstEntry = true;
  press(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(window->myHelpForm->viewer(), nullptr);
  press(Qt::Key_F1);
  QZR::HelpViewer* help = window->myHelpForm->viewer();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->currentPage(), QStringLiteral("index.html"));
  QTest::keyClick(help, Qt::Key_Control);
  EXPECT_FALSE(window->hapticsOnOff->isChecked()) << "a key of the help window";
  help->close();
}

// Whichever control has the focus, the window sees each key once.
TEST_F(KeysAndMouseTest, AKeyRefusedByTheFocusedControlActsOnce) {
  window->firstEntry = true;
  // Qt gives no keyboard focus to a disabled or hidden control, so the page is enabled and made
  // current before the loop moves the focus.
  window->setPageEnabled(window->elasticNetworkTab, true);
  window->tabControl1->setCurrentWidget(window->elasticNetworkTab);
  for (QWidget* focus : {static_cast<QWidget*>(window->hapticsTranslate), static_cast<QWidget*>(window->tabControl1)}) {
    focus->setFocus();
    // Ctrl toggles the box, so a key handled twice would leave it as it was; a changed state rules
    // that out.
    const bool before = window->hapticsOnOff->isChecked();
    press(Qt::Key_Control);
    EXPECT_NE(window->hapticsOnOff->isChecked(), before) << focus->objectName().toStdString();
  }
}

TEST_F(KeysAndMouseTest, MouseButtonsTurnContactOffWhileHeldAndPanOrTurnTheMolecule) {
  OpenGLForm::COpenGL& view = window->view();
  // Starts from 1, so that the 0 read after the left press is the work of the press.
  device->setReconfiguringMolecule(1);
  const QPoint start(300, 200), moved(350, 260);
  QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
  EXPECT_TRUE(window->leftMouse);
  EXPECT_EQ(device->status, 0);
  EXPECT_EQ(window->cursor().shape(), Qt::SizeAllCursor);
  QTest::mousePress(window.get(), Qt::RightButton, Qt::NoModifier, start);
  EXPECT_TRUE(window->rightMouse);
  EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
  const float xCam = view.xCam;
  // A move is caused by no button, hence NoButton; the buttons held meanwhile go into the mask
  // after it, and here both are in it.
  QMouseEvent move(QEvent::MouseMove, QPointF(moved), window->mapToGlobal(QPointF(moved)), Qt::NoButton,
                   Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &move);
  // The pointer goes from x = 300 to 350, so the camera moves by (300 - 350) / 50 = -1.
  EXPECT_FLOAT_EQ(view.xCam, xCam + (start.x() - moved.x()) / 50.0f) << "both held: the camera pans";
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, moved);
  EXPECT_EQ(device->status, 1) << "contact is back while the right button is still held";
  EXPECT_FALSE(window->leftMouse);
  EXPECT_TRUE(window->rightMouse);
  QTest::mouseRelease(window.get(), Qt::RightButton, Qt::NoModifier, moved);
  EXPECT_FALSE(window->rightMouse);

  // A click on a tab page is the page's.
  window->tabControl1->setCurrentWidget(window->mainTab);
  // The event is sent straight to the main window, so only its position tells the window that the
  // click belongs to the page.
  const QPoint onPage = window->mainTab->mapTo(window.get(), window->mainTab->rect().center());
  QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, onPage);
  EXPECT_FALSE(window->leftMouse);
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, onPage);
}

TEST_F(KeysAndMouseTest, InputThatReachesTheViewsWindowActsAtTheSamePlaceOfTheMainWindow) {
  QWindow* gl = viewWindow();
  ASSERT_NE(gl, nullptr);
  OpenGLForm::COpenGL& view = window->view();
  const QPoint inView(40, 25);
  // The same screen point in the main window's coordinates, found by way of the global position.
  // The view must record this point and not the view window's own (40, 25).
  const QPoint inMain = window->mapFromGlobal(gl->mapToGlobal(inView));
  QTest::mousePress(gl, Qt::LeftButton, Qt::NoModifier, inView);
  EXPECT_TRUE(window->leftMouse);
  EXPECT_FLOAT_EQ(view.oldMolXtrans, inMain.x() / 50.0f);
  EXPECT_FLOAT_EQ(view.oldMolYtrans, inMain.y() / 50.0f);
  QTest::mouseRelease(gl, Qt::LeftButton, Qt::NoModifier, inView);
  EXPECT_FALSE(window->leftMouse);

  view.newCamZ = 266.0f;
  const float z = view.newCamZ;
  // A wheel notch is 120, so this is three notches in one event, yet it must move the camera one
  // step. The event down is a single notch, sent to the main window directly, and has to undo
  // exactly that step.
  QWheelEvent up(QPointF(inView), gl->mapToGlobal(QPointF(inView)), QPoint(), QPoint(0, 360), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QGuiApplication::sendEvent(gl, &up);
  EXPECT_LT(view.newCamZ, z) << "one step in, whatever the delta";
  const float in = view.newCamZ;
  QWheelEvent down(QPointF(inView), gl->mapToGlobal(QPointF(inView)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.get(), &down);
  EXPECT_FLOAT_EQ(view.newCamZ - in, z - in) << "the same step out";
}

TEST_F(KeysAndMouseTest, AResizeGivesTheViewTheOuterSizeLessTheBarsAndAtLeastOnePixel) {
  // A maximised window would not take the size asked for, so the window goes back to its normal
  // state first.
  window->setWindowState(Qt::WindowNoState);
  window->resize(900, 700);
  // The new geometry arrives through the event loop, so the loop has to run before the sizes are
  // read.
  QTest::qWait(50);
  // The frame counts too: a 900 x 700 window without borders would give 880 x 480.
  EXPECT_EQ(ScreenWidth, window->frameGeometry().width() - 20);
  EXPECT_EQ(ScreenHeight, window->frameGeometry().height() - 220);
  // Without this the window's own minimum size would stop the shrink below.
  window->setMinimumSize(0, 0);
  window->resize(15, 200);
  QTest::qWait(50);
  // The height comes out as 200 - 220 = -20 plus the frame and is raised to 1. The width has only
  // a lower bound here, since a window manager may refuse so narrow a window.
  EXPECT_GE(ScreenWidth, 1);
  EXPECT_EQ(ScreenHeight, 1);
}

}  // namespace
}  // namespace windowtest
