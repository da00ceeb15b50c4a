// Keys: the window looks at every key of its own before the focused control
// does, and keeps the two device boxes of "ENM Options" in step with the
// device.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>

#include "app/dialogs/help_class.h"
#include "app/window/form1.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace QZR {
namespace {

constexpr float kFastPanning = 0.01f;
constexpr float kNormalPanning = 0.001f;

bool plain(const QKeyEvent& event, Qt::Key key) { return event.key() == key && event.modifiers() == Qt::NoModifier; }

}  // namespace

void Form1::connectInputHandlers() {
  connect(hapticsOnOff, &QCheckBox::toggled, this, &Form1::hapticsOnOff_CheckedChanged);
  connect(hapticsTranslate, &QCheckBox::toggled, this, &Form1::hapticsTranslate_CheckedChanged);
  keyPreview = std::make_unique<EventHook>(qApp, [this](QObject* receiver, QEvent* event) {
    previewKey(receiver, event);
    return false;
  });
  connectViewWindowInput();
}

// Qt hands a key first to the focused control of the window it was typed
// in, or to that window itself when nothing has the focus, and then, while
// it is refused, to each parent in turn: only the first delivery is the key
// the user pressed. Keys typed in another top-level window (a dialog, the
// help) go to that window's controls and are not this window's.
void Form1::previewKey(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return;
  const QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
  if (receiver != first) return;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (event->type() == QEvent::KeyPress)
    Form1_KeyDown(key);
  else
    Form1_KeyUp(key);
}

// Held keys repeat, and each repetition acts again. Ctrl counts with any
// modifiers; the function keys only without.
void Form1::Form1_KeyDown(const QKeyEvent& event) {
  if (plain(event, Qt::Key_F1)) myHelpForm->showIndex_Click();
  if (!firstEntry) return;
  if (event.key() == Qt::Key_Control) hapticsOnOff->toggle();
  if (plain(event, Qt::Key_F2)) hapticsTranslate->setChecked(OpenGL->checkToggle());
  if (plain(event, Qt::Key_F5)) OpenGL->setHapticTranslateAmount(kFastPanning);
  if (plain(event, Qt::Key_F7)) OpenGL->setHapticSticking(true);
}

// A held key repeats on X11 as a release and a press each time: only the
// real release acts.
void Form1::Form1_KeyUp(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return;
  if (plain(event, Qt::Key_F5)) OpenGL->setHapticTranslateAmount(kNormalPanning);
  if (plain(event, Qt::Key_F7)) OpenGL->toggleRotateMode();
}

void Form1::hapticsOnOff_CheckedChanged(bool checked) {
  OpenGL->setReconfigureMolecule(checked ? 1 : 0);
  OpenGL->setHatpicState(checked);
  if (!checked) console::line() << "turned off";
}

void Form1::hapticsTranslate_CheckedChanged(bool checked) {
  OpenGL->setHapticsTranslate(checked);
  OpenGL->toggleWorkspace(checked);
}

}  // namespace QZR
